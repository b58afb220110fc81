#pragma once
// The public description of a session: host address, key, player counts, master-server id
// and key, and the game's custom parameters. Serialised on the wire (master server, LAN
// beacons). The session owns its own record; records read from datagrams go to the game.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "net/NetAddress.h"
#include "net/NetSerializable.h"

namespace Velmora {

class NetSessionInfo : public NetSerializable {
public:
    // The defaults; takes the next local identity.
    NetSessionInfo();
    // A copy is a new record: it copies the fields (as Copy) and takes its own identity.
    NetSessionInfo(const NetSessionInfo& other);
    // Copies the fields (as Copy); the identity stays this record's own.
    NetSessionInfo& operator=(const NetSessionInfo& other);

    // Copies every field except localUID.
    void Copy(const NetSessionInfo& sessionInfo);

protected:
    void Serialize() override;

public:
    uint8_t maxPlayersCount;  // NetConfig::defaultSessionMaxPlayersCount at construction
    uint8_t playersCount = 0;
    std::vector<std::string> customParams;
    NetAddress hostAddress;
    int16_t sessionKey = 0;
    uint32_t masterServerSessionID = 0;  // 0: not registered on the master server
    uint32_t masterServerSessionKey = 0;
    // Distinct for every record made in the process (the game tells list entries apart by
    // it); never serialised or copied.
    int32_t localUID;

    // The next identity to hand out, starting at 1.
    static std::atomic<int32_t> nextLocalUID;
};

}  // namespace Velmora
