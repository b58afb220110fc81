/*
 * Turns a packet type into log text by using its number as the index into a table of names.
 */
#include "net/MasterPacketType.h"

namespace Velmora {

std::string MasterPacketTypeName(MasterPacketType type) {
    // The position of a name is its enum value, from NoReply at 0 to PingHostToJoiningClient at
    // 21. A new type therefore needs its name at the matching index, or later names shift.
    static const char* const names[] = {"NoReply",
                                        "KeepAlive",
                                        "KeepAliveReply",
                                        "InvalidProtocolVersionReply",
                                        "RequestPublicIP",
                                        "RequestPublicIPReply",
                                        "RequestPublicIPSecondReply",
                                        "RequestPublicIPSecondPortReply",
                                        "ForwardRequestPublicIPToThird",
                                        "RequestPublicIPThirdReply",
                                        "RequestConnectHostToJoiningClient",
                                        "RegisterSession",
                                        "RegisterSessionReply",
                                        "SetSessionPlayersCount",
                                        "SetSessionPlayersCountReply",
                                        "UnregisterSession",
                                        "UnregisterSessionReply",
                                        "GetSessions",
                                        "GetSessionsReply",
                                        "CustomPacket",
                                        "CustomPacketReply",
                                        "PingHostToJoiningClient"};
    const auto number = static_cast<uint16_t>(type);
    // The limit follows from the table's size: 21 still has a name, while 22 is written as "22".
    // The number is unsigned, so no lower check is needed.
    if (number < sizeof names / sizeof names[0]) return names[number];
    return std::to_string(number);
}

}  // namespace Velmora
