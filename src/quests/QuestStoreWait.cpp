/*
 * Looks up the store that a quest item names and answers the step, the radar and the world map
 * from it. The lookup goes to QuestsManager afresh on every use, with nothing cached here. Only
 * Store logs a missing store; the position and map queries just answer with nothing.
 */
#include "quests/QuestStoreWait.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

std::vector<QActionStoreItem>* QuestStoreWait::Store(const Qorquest::ProjectItem& item, QActionItemsStore::eType type,
                                                     const char* className) {
    const std::string storeId = item.StringValue(param_TargetStoreId);
    std::vector<QActionStoreItem>* items = QuestsManager::GetStoreData(storeId, type);
    if (!items || items->empty()) {
        Log::Error(std::string(className) + " - store '" + storeId + "' is empty");
        return nullptr;
    }
    return items;
}

std::optional<std::vector<Vector3>> QuestStoreWait::StoredShipPositions(const Qorquest::ProjectItem& item) {
    if (TreasureIsland::instance) return std::nullopt;
    std::vector<QActionStoreItem>* items =
        QuestsManager::GetStoreData(item.StringValue(param_TargetStoreId), QActionItemsStore::eType::ship);
    if (!items || items->empty()) return std::nullopt;
    std::vector<Vector3> out;
    for (const QActionStoreItem& i : *items) {
        const Manifest* m = ShipsManager::FindManifestByUID(i.uid);
        if (!m || !m->ship) continue;
        // One dead ship withdraws the positions of all of them, while a ship that is merely not
        // live is skipped and the others still show.
        if (!m->ship->IsAlive()) return std::nullopt;
        out.push_back(m->ship->transform()->position());
    }
    if (out.empty()) return std::nullopt;
    return out;
}

eParticleSelection QuestStoreWait::SelectionByStoreArea(const Qorquest::ProjectItem& item,
                                                        QActionItemsStore::eType type, int area) {
    std::vector<QActionStoreItem>* items = QuestsManager::GetStoreData(item.StringValue(param_TargetStoreId), type);
    if (!items || area == Player::area) return eParticleSelection::num;
    // The area compared is the one recorded in the store item, so no live ship is needed for the
    // mark, and a ship that has moved since is still marked there.
    for (const QActionStoreItem& i : *items)
        if (i.area == area) return eParticleSelection::quest;
    return eParticleSelection::num;
}

eParticleSelection QuestStoreWait::SelectionForArea(int target, int area) {
    return area == target ? eParticleSelection::quest : eParticleSelection::num;
}
