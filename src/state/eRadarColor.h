#pragma once
// The colours of the radar marks of ships, forts and objects; Party gives each party's.
#include <cstdint>

#include "platform/core/ToInt.h"

enum class eRadarColor : int32_t {
    white = 0,
    green = 1,
    red = 2,
    blue = 3,
    fort = 4,
    yellow = 5,
    crate = 6,
    quest = 7,
    wreck = 8,
    fortBlue = 9,
};
