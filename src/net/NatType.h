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

}  // namespace Velmora
