/*
 * Step goes through the stored ships in order and ends on the first one that is either lost or
 * within reach. Losing a ship also fails the quest, so a finished wait does not by itself mean
 * that the player arrived.
 */
#include "quests/QAction_WaitSailToShip.h"

#include "platform/core/Transform.h"
#include "quests/ProjectItem.h"
#include "quests/QuestSeaWait.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QAction_WaitSailToShip::Step() {
    if (TreasureIsland::instance) return false;
    std::vector<QActionStoreItem>* items = QuestStoreWait::Store(*data, QActionItemsStore::eType::ship, "QAction_WaitSailToShip");
    if (!items) return true;
    Ship* active = QuestSeaWait::ActiveShipAtSea();
    const float reach = static_cast<float>(data->IntValue(param_TargetDistance));
    for (const QActionStoreItem& item : *items) {
        const Manifest* m = ShipsManager::FindManifestByUID(item.uid);
        // A ship with no manifest is accepted while its entry names another area. In the player's
        // area the same lookup result means the ship is lost.
        if (!m && item.area != Player::area) continue;
        if (!m || !m->ship || !m->ship->IsAlive()) {
            if (QuestsManager::instance) QuestsManager::instance->QuestFailed();
            return true;
        }
        // Having no active ship at sea only skips the distance test; the loss check above still
        // runs.
        if (active && Vector3::Distance(active->transform()->position(), m->ship->transform()->position()) <= reach)
            return true;
    }
    return false;
}

std::optional<std::vector<Vector3>> QAction_WaitSailToShip::GetTargetsPosition() {
    return QuestStoreWait::StoredShipPositions(*data);
}

eParticleSelection QAction_WaitSailToShip::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionByStoreArea(*data, QActionItemsStore::eType::ship, area);
}
