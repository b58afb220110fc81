/*
 * Asks for ownership first, so a town already held is not added again.
 */
#include "quests/QAction_AddTown.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_AddTown::Step() {
    const int area = data->IntValue(param_TargetLocation);
    if (!Player::IsTownConquered(area)) Player::AddTown(area);
    return true;
}
