/*
 * Waits while a treasure island exists, then marks the player's records that have a live ship in
 * one pass.
 */
#include "quests/QAction_SetSpawnedShipsPirateStatus.h"

#include "quests/ProjectItem.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QAction_SetSpawnedShipsPirateStatus::Step() {
    if (TreasureIsland::instance) return false;
    const bool set = data->BoolValue(param_Set);
    // Without a fleet list nothing is marked, and the action still finishes.
    if (Player::manifest)
        for (const auto& m : *Player::manifest)
            if (m && m->ship) m->isPirate = set;
    return true;
}
