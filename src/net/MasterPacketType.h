#pragma once
// The packets every datagram to or from a master server carries (address servers, sessions
// server, customs server): a 6-byte little-endian header of signature, protocol version and
// packet type, then the type's payload. Shared by the master queries, the session socket's
// join relay and the test master server.
#include <cstdint>
#include <string>

namespace Velmora {

inline constexpr uint16_t masterPacketSignature = 6515;
inline constexpr uint16_t masterProtocolVersion = 5;
inline constexpr int32_t masterPacketHeaderSize = 6;

enum class MasterPacketType : uint16_t {
    NoReply = 0,
    KeepAlive = 1,
    KeepAliveReply = 2,
    InvalidProtocolVersionReply = 3,
    RequestPublicIP = 4,
    RequestPublicIPReply = 5,
    RequestPublicIPSecondReply = 6,
    RequestPublicIPSecondPortReply = 7,
    ForwardRequestPublicIPToThird = 8,
    RequestPublicIPThirdReply = 9,
    RequestConnectHostToJoiningClient = 10,
    RegisterSession = 11,
    RegisterSessionReply = 12,
    SetSessionPlayersCount = 13,
    SetSessionPlayersCountReply = 14,
    UnregisterSession = 15,
    UnregisterSessionReply = 16,
    GetSessions = 17,
    GetSessionsReply = 18,
    CustomPacket = 19,
    CustomPacketReply = 20,
    PingHostToJoiningClient = 21,
};

// The type's name as the log writes it; a number outside the enumeration in decimal.
std::string MasterPacketTypeName(MasterPacketType type);

}  // namespace Velmora
