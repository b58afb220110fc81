/*
 * Maps a channel type to constant text; a number outside the enum, such as 7, gives "Unknown".
 */
#include "net/NetworkChannelType.h"

namespace Velmora {

const char* NetworkChannelTypeName(NetworkChannelType type) {
    switch (type) {
        case NetworkChannelType::Unreliable: return "Unreliable";
        case NetworkChannelType::OrderedUnreliable: return "OrderedUnreliable";
        case NetworkChannelType::Reliable: return "Reliable";
    }
    return "Unknown";
}

}  // namespace Velmora
