/*
 * Passes the town and the switch to Player, so one action covers both directions.
 */
#include "quests/QAction_SetTownAggressive.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_SetTownAggressive::Step() {
    Player::SetTownAggressive(data->IntValue(param_TargetLocation), data->BoolValue(param_Aggressive));
    return true;
}
