#pragma once
// The height of a rig element on its mast, from the deck up.
#include <cstdint>

enum class RigLevel : int32_t { deck = 0, first = 1, second = 2, third = 3, fourth = 4 };
