/*
 * Passes the configured amount to the player once and finishes.
 */
#include "quests/QAction_AddGold.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_AddGold::Step() {
    Player::AddGold(data->IntValue(param_Gold));
    return true;
}
