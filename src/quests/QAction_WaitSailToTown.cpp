/*
 * Arrival is tested from the player's area, with the anchoring distance as an optional second
 * condition. The town information stays closed while the player is in that area, and End asks the
 * manager for a delayed closing after the wait.
 */
#include "quests/QAction_WaitSailToTown.h"

#include "quests/ProjectItem.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "screens/Window_OpenWorldLocations.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QAction_WaitSailToTown::Step() {
    if (TreasureIsland::instance || Player::area != data->IntValue(param_TargetLocation)) return false;
    // The anchoring test runs only after the area has matched, so being close to a different town
    // can't finish the wait.
    return !data->BoolValue(param_SolveWhenAnchor) || Window_OpenWorldLocations::IsInDistanceToTownPossibleToAnchor();
}

void QAction_WaitSailToTown::End() {
    if (data->BoolValue(param_TownInfoDisabled) && QuestsManager::instance)
        QuestsManager::instance->SetDelayedTownInfoDisabled();
}

eParticleSelection QAction_WaitSailToTown::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionForArea(data->IntValue(param_TargetLocation), area);
}

bool QAction_WaitSailToTown::IsTownInfoDisabled() {
    return data->BoolValue(param_TownInfoDisabled) && Player::area == data->IntValue(param_TargetLocation);
}
