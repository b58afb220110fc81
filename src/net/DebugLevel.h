#pragma once
// The log filter of the networking library: a line is written when its level is at most
// NetConfig::debugLevel. Higher levels include the lower ones.
#include <cstdint>

namespace Velmora {

enum class DebugLevel : int32_t {
    None = 0,
    Errors = 1,
    Warnings = 2,
    Notice = 3,
    AllInternal = 4,
};

}  // namespace Velmora
