/*
 * Step, the radar and the loot test all work from the same store of crate uids, while the crates
 * themselves are looked up in the world on each call. Picking a crate up is noticed by its uid no
 * longer being found, so no count of collected crates is kept.
 */
#include "quests/QAction_WaitPickupFloatingItem.h"

#include "platform/core/Transform.h"
#include "quests/ProjectItem.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "world/FloatingCrate.h"
#include "world/TreasureIsland.h"

namespace {
constexpr auto crates = QActionItemsStore::eType::floatingItem;
}

bool QAction_WaitPickupFloatingItem::Step() {
    if (TreasureIsland::instance) return false;
    std::vector<QActionStoreItem>* items = QuestStoreWait::Store(*data, crates, "QAction_WaitPickupFloatingItem");
    if (!items) return true;
    bool done = true;
    for (const QActionStoreItem& item : *items) {
        // An entry for another area holds the wait open without a lookup. An entry for this area
        // holds it open while its crate can still be found, so a crate that has gone counts as
        // picked up.
        if (item.area != Player::area) done = false;
        else if (FloatingCrate::GetFloatingCrateByUID(item.uid)) return false;
    }
    return done;
}

std::optional<std::vector<Vector3>> QAction_WaitPickupFloatingItem::GetTargetsPosition() {
    if (TreasureIsland::instance) return std::nullopt;
    std::vector<QActionStoreItem>* items =
        QuestsManager::GetStoreData(data->StringValue(QuestStoreWait::param_TargetStoreId), crates);
    if (!items || items->empty()) return std::nullopt;
    std::vector<Vector3> out;
    for (const QActionStoreItem& item : *items)
        if (item.area == Player::area)
            if (FloatingCrate* c = FloatingCrate::GetFloatingCrateByUID(item.uid)) out.push_back(c->transform()->position());
    if (out.empty()) return std::nullopt;
    return out;
}

eParticleSelection QAction_WaitPickupFloatingItem::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionByStoreArea(*data, crates, area);
}

bool QAction_WaitPickupFloatingItem::CanLootQuestFloatingCrate(FloatingCrate* crate) {
    std::vector<QActionStoreItem>* items =
        QuestsManager::GetStoreData(data->StringValue(QuestStoreWait::param_TargetStoreId), crates);
    if (!crate || !items) return false;
    // The uid alone decides and the area is not compared. OnLootFloatingCrate gives the same
    // answer, so both calls agree on which crates belong to the quest.
    for (const QActionStoreItem& item : *items)
        if (item.uid == crate->GetUID()) return true;
    return false;
}
