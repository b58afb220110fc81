/*
 * Makes two independent checks, so a location already known can still receive its treasure map.
 */
#include "quests/QAction_AddTreasureMap.h"

#include "quests/ProjectItem.h"
#include "state/Player.h"

bool QAction_AddTreasureMap::Step() {
    const int area = data->IntValue(param_TargetLocation);
    if (!Player::IsLocationKnown(area)) Player::UncoverLocation(area);
    if (!Player::IsTreasureInArea(area)) Player::AddTreasureMap(area);
    return true;
}
