#pragma once
// The calendar of the campaign for display: 360-day years of twelve 30-day months, day 0
// of a campaign being 19 March 1719. A class of statics, derived from Player::day.
#include <cstdint>

class GameDate {
public:
    static constexpr int32_t startGameYear = 1719;

    // Derives year, month and day from Player::day (a negative day counts as day -78,
    // 1 January 1719).
    static void Init();

    static inline int32_t year = 1719;
    static inline int32_t month = 3;
    static inline int32_t day = 1;

    static void ResetForTests() { year = 1719, month = 3, day = 1; }
};
