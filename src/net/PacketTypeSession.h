#pragma once
// The numbers of the session-control packets (classes SessionInitialize and Session of
// PacketType); the session dispatches received control packets on these numbers alone.
#include <cstdint>
#include <string>

namespace Velmora {

enum class PacketTypeSession : int16_t {
    Ack = 1,
    RequestJoinToSession = 2,
    RefuseJoinHostMaxPlayers = 3,
    RefuseNewPlayersDisabled = 4,
    RefusePlayerCustom = 5,
    AgreedJoinedHost = 6,
    PlayerJoined = 7,
    PlayerDisconnected = 8,
    ConnectClientPeer2Peer = 9,
    PingRTTRequest = 10,
    PingRTTReply = 11,
    GracefulDestroyPlayer = 12,
    SetSessionInfo = 13,
    DisableNewPlayers = 14,
    EnableHostMigration = 15,
    SetConnectedDirectlyWithAll = 16,
    SetNextMigratingHostID = 17,
    HostMigrated = 18,
};

// The packet's name as the log writes it ("Ack", ...), or its number as text.
std::string PacketTypeSessionName(int16_t number);
// "Custom", "SessionInitialize", "Session", or the number as text for another value.
std::string PacketClassName(int32_t packetClass);

}  // namespace Velmora
