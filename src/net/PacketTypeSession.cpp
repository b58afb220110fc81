/*
 * Turns the numbers of session-control packets and packet classes into text for the log. Both
 * functions take plain integers rather than the enums, so an unknown number still yields text,
 * namely its own digits.
 */
#include "net/PacketTypeSession.h"

namespace Velmora {

std::string PacketTypeSessionName(int16_t number) {
    // Indexed by packet number, so the order must follow PacketTypeSession: names[7] is
    // PlayerJoined, whose value is 7. Entry 0 only fills the place before Ack and is never
    // returned.
    static const char* const names[] = {"",
                                        "Ack",
                                        "RequestJoinToSession",
                                        "RefuseJoinHostMaxPlayers",
                                        "RefuseNewPlayersDisabled",
                                        "RefusePlayerCustom",
                                        "AgreedJoinedHost",
                                        "PlayerJoined",
                                        "PlayerDisconnected",
                                        "ConnectClientPeer2Peer",
                                        "PingRTTRequest",
                                        "PingRTTReply",
                                        "GracefulDestroyPlayer",
                                        "SetSessionInfo",
                                        "DisableNewPlayers",
                                        "EnableHostMigration",
                                        "SetConnectedDirectlyWithAll",
                                        "SetNextMigratingHostID",
                                        "HostMigrated"};
    // Guards the array index: 0, negatives and 19 upwards fall through to digits. A new packet
    // type needs both its name appended and this limit raised.
    if (number >= 1 && number <= 18) return names[number];
    return std::to_string(number);
}

std::string PacketClassName(int32_t packetClass) {
    // These literals repeat the values of PacketClass and must change with them; 3 gives "3".
    switch (packetClass) {
        case 0: return "Custom";
        case 1: return "SessionInitialize";
        case 2: return "Session";
        default: return std::to_string(packetClass);
    }
}

}  // namespace Velmora
