/*
 * Step leaves the decision to the shared stored-ship walk, and the radar and map answers to
 * helpers reading the same store.
 */
#include "quests/QAction_WaitDestroyShip.h"

#include "quests/ProjectItem.h"
#include "quests/QuestStoredShips.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QAction_WaitDestroyShip::Step() {
    if (TreasureIsland::instance) return false;
    auto* items = QuestStoredShips::Items("QAction_WaitDestroyShip", data->StringValue(param_TargetStoreId), false);
    if (!items) return true;
    // The test accepts any ship, so damage never counts: a ship still fighting holds the wait open
    // whatever its hull condition.
    return QuestStoredShips::WalkBeaten(*items, Player::area, [](const Ship&) { return true; });
}

std::optional<std::vector<Vector3>> QAction_WaitDestroyShip::GetTargetsPosition() {
    return QuestStoredShips::FightingPositions(data->StringValue(param_TargetStoreId));
}

eParticleSelection QAction_WaitDestroyShip::GetLocationSelectionOnMap(int area) {
    return QuestStoredShips::SelectionOnMap(data->StringValue(param_TargetStoreId), area);
}
