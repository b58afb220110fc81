// The campaign clock of Player: day, hour and minute. Every advance of the clock sets the
// changes counter back to 0 (with the clock it orders two saves of one campaign).
#include "state/Player.h"

void Player::AddMinutes(int m) {
    clock.minute += m;
    if (minute >= 60) {
        clock.minute -= 60;
        AddHours(1);
    }
    clock.changesCounter = 0;
}

void Player::AddHours(int h) {
    clock.hour += h;
    AddDays(hour / 24);
    // An hour change always starts the new hour at minute 0.
    clock.minute = 0;
    clock.changesCounter = 0;
    clock.hour %= 24;
}

void Player::AddDays(int d) {
    clock.day += d;
    if (d > 0) StepShipPlansDevelopment(d);
}
