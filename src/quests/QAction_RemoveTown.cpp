/*
 * Start stores the item and clears the fleets, then Step releases the town; Step reads the stored
 * item, so Start must run first.
 */
#include "quests/QAction_RemoveTown.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"
#include "world/Fleet.h"

void QAction_RemoveTown::Start(const Qorquest::ProjectItem* item) {
    data = item;
    if (data->BoolValue(param_ClearFleets)) Fleet::RemoveFleetsWithDestination(data->IntValue(param_TargetLocation));
}

bool QAction_RemoveTown::Step() {
    const int area = data->IntValue(param_TargetLocation);
    // A town that is not conquered is skipped, and the action still finishes.
    if (Player::IsTownConquered(area)) Player::RemoveTown(area);
    return true;
}
