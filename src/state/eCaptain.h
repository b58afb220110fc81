#pragma once
// The roster of captains (1 to 17) that a ship's Captains set can carry; every value can
// also be the speaker of a message box or a quest dialogue. Values kept by Captain.
#include <cstdint>

enum class eCaptain : int32_t {
    none = 0,
    Varnholt = 1,
    Quessel = 2,
    Morvath = 3,
    Tellquin = 4,
    Brasken = 5,
    Ishwen = 6,
    Coldray = 7,
    Duskmar = 8,
    Wrenfold = 9,
    Ulvaric = 10,
    Liraveth = 11,
    Soveen = 12,
    Tamsyl = 13,
    Mage = 14,
    Bosun = 15,
    Smuggler = 16,
    Orrick = 17,
    num = 18,
};
