#pragma once
// How a sail shows while the repaint screen edits the ship's sails (Sail::customizingState):
// as usual (set by the wind and the sail commands), held still at its full size, or
// enlarged as the sail being edited.
#include <cstdint>

enum class eSailCustomizing : int32_t {
    asUsual = 0,
    still = 1,
    enlarged = 2,
};
