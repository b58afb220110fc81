#pragma once
// The hints outside the tutorial's step sequence, each shown until the player has done
// what it asks once; the solved ones are saved with the player as numbers.
#include <cstdint>

enum class eSpecialTutorialStep : int32_t {
    none = 0,
    // Scroll a long window down to its end.
    scrollWindowInfo = 1,
    // The same hint again, offered only once the first one is solved.
    scrollWindowInfoRepeat = 2,
};
