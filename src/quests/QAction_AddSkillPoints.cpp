/*
 * Passes the configured points to the player once and finishes.
 */
#include "quests/QAction_AddSkillPoints.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_AddSkillPoints::Step() {
    Player::AddSkillPoints(data->IntValue(param_SkillPoints));
    return true;
}
