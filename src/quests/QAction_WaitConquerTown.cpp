/*
 * Start can first undo an earlier conquest, and Step then polls the player's towns, so the wait
 * depends on state held elsewhere and keeps no progress of its own. The later methods read their
 * settings from the item that Start stored, so Start has to run first.
 */
#include "quests/QAction_WaitConquerTown.h"

#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "world/Fleet.h"

void QAction_WaitConquerTown::Start(const Qorquest::ProjectItem* item) {
    data = item;
    const int town = data->IntValue(param_TargetLocation);
    // Taken away before any Step runs; a town the player already held would otherwise finish the
    // wait at once.
    if (data->BoolValue(param_RemoveTown) && Player::IsTownConquered(town)) Player::RemoveTown(town);
    if (data->BoolValue(param_ClearFleets)) Fleet::RemoveFleetsWithDestination(town);
}

// Also in the treasure-island scene.
bool QAction_WaitConquerTown::Step() { return Player::IsTownConquered(data->IntValue(param_TargetLocation)); }

void QAction_WaitConquerTown::End() {
    if (!data->BoolValue(param_TownInfoDisabled)) return;
    if (QuestsManager* qm = QuestsManager::instance.get()) qm->SetDelayedTownInfoDisabled();
}

eParticleSelection QAction_WaitConquerTown::GetLocationSelectionOnMap(int area) {
    return area == data->IntValue(param_TargetLocation) ? eParticleSelection::quest : eParticleSelection::num;
}

bool QAction_WaitConquerTown::IsTownInfoDisabled() {
    return data->BoolValue(param_TownInfoDisabled) && Player::area == data->IntValue(param_TargetLocation);
}
