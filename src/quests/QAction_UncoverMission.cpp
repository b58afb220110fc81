/*
 * Checks first whether the location is known, so running the action again changes nothing.
 */
#include "quests/QAction_UncoverMission.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_UncoverMission::Step() {
    const int area = data->IntValue(param_TargetLocation);
    if (!Player::IsLocationKnown(area)) Player::UncoverLocation(area);
    return true;
}
