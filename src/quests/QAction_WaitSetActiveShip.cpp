/*
 * Polls the item's ship store until the player's active ship is one of its live ships, and answers
 * the radar from that same store.
 */
#include "quests/QAction_WaitSetActiveShip.h"

#include "quests/ProjectItem.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipControl.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "world/TreasureIsland.h"

bool QAction_WaitSetActiveShip::Step() {
    if (TreasureIsland::instance) return false;
    std::vector<QActionStoreItem>* items =
        QuestStoreWait::Store(*data, QActionItemsStore::eType::ship, "QAction_WaitSetActiveShip");
    // A missing or empty store ends the wait, so the campaign does not hang on it.
    if (!items) return true;
    for (const QActionStoreItem& item : *items) {
        const Manifest* m = ShipsManager::FindManifestByUID(item.uid);
        if (!m || !m->ship) continue;
        if (!m->ship->IsAlive()) {
            // QuestFailed raises gameDefeat, and QuestsManager::Update tests that before the
            // result, so this true does not start the next action.
            if (QuestsManager::instance) QuestsManager::instance->QuestFailed();
            return true;
        }
        if (ShipControl::GetShip() == m->ship.get()) return true;
    }
    return false;
}

std::optional<std::vector<Vector3>> QAction_WaitSetActiveShip::GetTargetsPosition() {
    return QuestStoreWait::StoredShipPositions(*data);
}
