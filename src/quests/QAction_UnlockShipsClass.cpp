/*
 * Passes the item's class number straight to Player and finishes.
 */
#include "quests/QAction_UnlockShipsClass.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_UnlockShipsClass::Step() {
    Player::UnlockShipClass(data->IntValue(param_Class));
    return true;
}
