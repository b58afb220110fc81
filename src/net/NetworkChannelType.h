#pragma once
// The delivery rules a session channel applies: sent once and delivered as completed,
// sent once and delivered only when newer, or resent until acknowledged and delivered in
// order exactly once. Values travel in the host's channel list to joining clients.
#include <cstdint>

namespace Velmora {

enum class NetworkChannelType : int32_t {
    Unreliable = 1,
    OrderedUnreliable = 2,
    Reliable = 3,
};

const char* NetworkChannelTypeName(NetworkChannelType type);

}  // namespace Velmora
