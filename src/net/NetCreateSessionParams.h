#pragma once
// What the game asks for when it hosts a session: game port, UPnP, public address, master
// server and LAN announcement switches, the local player's identity, the session's
// description and two optional callbacks. Built on the game thread, only read afterwards.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/NetSessionInfo.h"

namespace Velmora {

class NetCreateSessionParams {
public:
    // The defaults, taken from NetConfig at this moment.
    NetCreateSessionParams();

    int32_t gamePort;
    bool openUPnP;
    bool getPublicAddress;
    bool registerOnMasterServer;
    bool broadcastSessionOnLAN;
    int32_t lanBroadcastLocalPort1;
    int32_t lanBroadcastPort1;
    int32_t lanBroadcastLocalPort2;
    int32_t lanBroadcastPort2;
    std::string lanBroadcastMulticastGroup2;
    int32_t lanBroadcastSendIntervalMs;
    std::string localPlayerName;
    uint32_t localPlayerAccountUID = 0;
    uint32_t localPlayerClanId = 0;
    std::string localPlayerClanTag;
    std::vector<std::string> localPlayerCustomParams;
    NetSessionInfo sessionInfo;
    // When set, the host asks it for each join request (session info, account id, clan
    // id); a non-zero result refuses the player with that value.
    std::function<int32_t(const NetSessionInfo& info, uint32_t accountUID, uint32_t clanId)>
        checkCustomRefuseJoiningPlayerCallback;
    // When set, gives the record registered on the master server instead of the session's.
    std::function<NetSessionInfo(const NetSessionInfo& info)> getSessionInfoForMasterServerCallback;
};

}  // namespace Velmora
