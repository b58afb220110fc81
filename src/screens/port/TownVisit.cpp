#include "screens/port/TownVisit.h"

#include "state/Player.h"

bool IsNewTownVisit(int lastArea, int lastDay) {
    return Player::area != lastArea || (Player::day != lastDay && Player::area != Player::prevArea);
}
