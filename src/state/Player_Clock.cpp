// The campaign clock of Player: day, hour and minute. Every advance of the clock sets the
// changes counter back to 0 (with the clock it orders two saves of one campaign).
#include "state/Player.h"

void Player::AddMinutes(int m) {
    minute += m;
    if (minute >= 60) {
        minute -= 60;
        AddHours(1);
    }
    changesCounter = 0;
}

void Player::AddHours(int h) {
    hour += h;
    AddDays(hour / 24);
    // An hour change always starts the new hour at minute 0.
    minute = 0;
    changesCounter = 0;
    hour %= 24;
}

void Player::AddDays(int d) {
    day += d;
    if (d > 0) StepShipPlansDevelopment(d);
}
