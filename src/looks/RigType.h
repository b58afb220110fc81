#pragma once
// The kinds of element of a ship's rig.
#include <cstdint>

enum class RigType : int32_t { mast = 0, yard = 1, sail = 2, backyard = 3, frontsail = 4, shrouds = 5, flag = 6, other = 7 };
