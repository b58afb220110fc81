#pragma once
// The two-part type of a packet: its class (custom game packets, the session's
// initialisation packets, session control) and its number within the class. On the wire:
// the class as one unsigned byte, then the number as int16.
#include <cstdint>

namespace Velmora {

enum class PacketClass : int32_t {
    Custom = 0,
    SessionInitialize = 1,
    Session = 2,
};

struct PacketType {
    PacketClass packetClass = PacketClass::Custom;
    int16_t packetType = 0;

    PacketType() = default;
    PacketType(PacketClass cls, int16_t type) : packetClass(cls), packetType(type) {}

    PacketClass GetPacketClass() const { return packetClass; }
    int16_t GetPacketType() const { return packetType; }

    bool operator==(const PacketType&) const = default;
};

}  // namespace Velmora
