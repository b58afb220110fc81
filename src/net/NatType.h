#pragma once
// How a peer's network address translation behaves, as found by NAT discovery; shared by
// the address records and the session layer. One byte on the wire.
#include <cstdint>

namespace Velmora {

enum class NatType : uint8_t {
    PublicAddress = 0,
    Open = 1,
    Restricted = 2,
    PortRestricted = 3,
    Symmetric = 4,
};

// The type's name as the log writes it.
inline const char* NatTypeName(NatType type) {
    switch (type) {
        case NatType::PublicAddress: return "PublicAddress";
        case NatType::Open: return "Open";
        case NatType::Restricted: return "Restricted";
        case NatType::PortRestricted: return "PortRestricted";
        case NatType::Symmetric: return "Symmetric";
    }
    return "Unknown";
}

}  // namespace Velmora
