#pragma once
// The kinds of match: players against players, players against computer ships, a race,
// and none.
#include <cstdint>

enum class eMultiGameType : int32_t {
    eMultiGameTypePvP = 0,
    eMultiGameTypePvE = 1,
    eMultiGameTypeRacing = 2,
    eMultiGameTypeNone = 3,
};
