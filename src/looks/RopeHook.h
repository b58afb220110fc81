#pragma once
// The named points of a rig piece that ropes are tied to; `num` is their count.
#include <cstdint>

enum class RopeHook : int32_t { center = 0, top = 1, bottom = 2, right = 3, left = 4, num = 5 };
