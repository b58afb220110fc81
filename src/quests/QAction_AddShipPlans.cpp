/*
 * Passes type and percent on; an id of 0 or less finishes without effect.
 */
#include "quests/QAction_AddShipPlans.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_AddShipPlans::Step() {
    const int id = data->IntValue(param_Id);
    if (id > 0) Player::AddShipPlans(id, data->IntValue(param_Percent));
    return true;
}
