#include "state/GameDate.h"

#include "platform/core/TestResets.h"
#include "state/Player.h"

void GameDate::Init() {
    // 78 days lie between 1 January and 19 March in a calendar of 30-day months.
    int64_t d = int64_t(Player::day) + 78;
    if (d < 0) d = 0;
    year = int32_t(d / 360 + startGameYear);
    month = int32_t((d / 30) % 12 + 1);
    day = int32_t(d % 30 + 1);
}

REGISTER_TEST_RESET(GameDate)
