/*
 * Step turns the percentage into a share of hull and hands the stored-ship walk a test for ships
 * that still hold the wait open. The radar and map answers come from the same store through the
 * shared helpers.
 */
#include "quests/QAction_WaitDamageShip.h"

#include "quests/ProjectItem.h"
#include "quests/QuestStoredShips.h"
#include "ships/Ship.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QAction_WaitDamageShip::Step() {
    if (TreasureIsland::instance) return false;
    auto* items = QuestStoredShips::Items("QAction_WaitDamageShip", data->StringValue(param_TargetStoreId), false);
    if (!items) return true;
    // A value of 50 gives 0.5: sides at 0.9 and 0.4 satisfy the wait, while 0.9 and 0.5 do not,
    // because a side must be strictly below the share.
    const float t = static_cast<float>(data->IntValue(param_DamagePercent)) / 100.0f;
    return QuestStoredShips::WalkBeaten(*items, Player::area, [t](const Ship& ship) {
        return !(Ship::HullCondition(*ship.manifest, true) < t) && !(Ship::HullCondition(*ship.manifest, false) < t);
    });
}

std::optional<std::vector<Vector3>> QAction_WaitDamageShip::GetTargetsPosition() {
    return QuestStoredShips::FightingPositions(data->StringValue(param_TargetStoreId));
}

eParticleSelection QAction_WaitDamageShip::GetLocationSelectionOnMap(int area) {
    return QuestStoredShips::SelectionOnMap(data->StringValue(param_TargetStoreId), area);
}
