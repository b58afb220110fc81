#pragma once
// The part of the ship a rig element belongs to, from the bow to the aft mast.
#include <cstdint>

enum class RigSegment : int32_t { bow = 0, fore_mast = 1, grot_mast = 2, bezan_mast = 3, aft_mast = 4 };
