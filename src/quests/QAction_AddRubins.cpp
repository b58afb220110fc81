/*
 * Hands the configured ruby amount to the player once and finishes.
 */
#include "quests/QAction_AddRubins.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_AddRubins::Step() {
    Player::AddRubiesFromOtherSource(data->IntValue(param_Rubins));
    return true;
}
