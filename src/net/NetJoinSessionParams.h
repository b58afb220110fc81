#pragma once
// What the game asks for when it joins a session: the host's address and the session key
// (from a session description), the local game port, the local player's identity, and the
// UPnP and public-address switches. Built on the game thread, only read afterwards.
#include <cstdint>
#include <string>
#include <vector>

#include "net/NetAddress.h"

namespace Velmora {

class NetSessionInfo;

class NetJoinSessionParams {
public:
    // The defaults (from NetConfig at this moment), then the host address and session key
    // of `info`; the local port is NetConfig::defaultSessionGamePort.
    explicit NetJoinSessionParams(const NetSessionInfo& info);
    // The same with the given local port.
    NetJoinSessionParams(const NetSessionInfo& info, int32_t localGamePort);

    NetAddress hostAddress;
    int16_t sessionKey = 0;
    int32_t localGamePort;
    std::string localPlayerName;
    uint32_t localPlayerAccountUID = 0;
    uint32_t localPlayerClanId = 0;
    std::string localPlayerClanTag;
    std::vector<std::string> localPlayerCustomParams;
    bool openUPnP;
    bool getPublicAddress;
};

}  // namespace Velmora
