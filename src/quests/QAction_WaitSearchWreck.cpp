/*
 * Step, the radar and the loot test read the same store of wreck uids and look the wrecks up
 * afresh on each call. The looted flag on the wreck itself is the record of progress, so nothing
 * is remembered here between steps.
 */
#include "quests/QAction_WaitSearchWreck.h"

#include "platform/core/Transform.h"
#include "quests/ProjectItem.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"
#include "world/Wreck.h"

namespace {
constexpr auto wrecks = QActionItemsStore::eType::wreck;
}

bool QAction_WaitSearchWreck::Step() {
    if (TreasureIsland::instance) return false;
    std::vector<QActionStoreItem>* items = QuestStoreWait::Store(*data, wrecks, "QAction_WaitSearchWreck");
    if (!items) return true;
    bool done = true;
    for (const QActionStoreItem& item : *items) {
        if (item.area == Player::area) {
            const Wreck* w = Wreck::GetWreckByUID(item.uid);
            // A wreck that can't be found counts as searched, so one that has vanished doesn't
            // block the quest; one still present must have been looted.
            if (w && !w->WasLooted()) return false;
        } else {
            // An entry for another area keeps the wait open, but the loop goes on to check the
            // remaining entries.
            done = false;
        }
    }
    return done;
}

std::optional<std::vector<Vector3>> QAction_WaitSearchWreck::GetTargetsPosition() {
    if (TreasureIsland::instance) return std::nullopt;
    std::vector<QActionStoreItem>* items =
        QuestsManager::GetStoreData(data->StringValue(QuestStoreWait::param_TargetStoreId), wrecks);
    if (!items || items->empty()) return std::nullopt;
    std::vector<Vector3> out;
    for (const QActionStoreItem& item : *items)
        if (item.area == Player::area)
            if (Wreck* w = Wreck::GetWreckByUID(item.uid); w && !w->WasLooted()) out.push_back(w->transform()->position());
    if (out.empty()) return std::nullopt;
    return out;
}

eParticleSelection QAction_WaitSearchWreck::GetLocationSelectionOnMap(int area) {
    return QuestStoreWait::SelectionByStoreArea(*data, wrecks, area);
}

bool QAction_WaitSearchWreck::CanLootQuestWreck(Wreck* wreck) {
    std::vector<QActionStoreItem>* items =
        QuestsManager::GetStoreData(data->StringValue(QuestStoreWait::param_TargetStoreId), wrecks);
    if (!wreck || !items) return false;
    // Matched by uid alone; neither the area nor the looted flag is considered here.
    for (const QActionStoreItem& item : *items)
        if (item.uid == wreck->GetUID()) return true;
    return false;
}
