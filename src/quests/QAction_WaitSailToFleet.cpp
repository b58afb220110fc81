/*
 * Step and the radar share one walk over the ships of the stored fleets, each passing its own
 * visitor: Step stops at the first ship within reach, while the radar collects positions. The walk
 * also reports whether a stored fleet still has ships, which lets Step end when there is nobody
 * left to sail to. The map marking only compares fleet uids.
 */
#include "quests/QAction_WaitSailToFleet.h"

#include "platform/core/Transform.h"
#include "quests/ProjectItem.h"
#include "quests/QuestSeaWait.h"
#include "quests/QuestStoreWait.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "world/Fleet.h"
#include "world/TreasureIsland.h"

namespace {
// Every live ship of the stored fleets that still have ships, passed to `visit`; false
// when no stored fleet has ships. `visit` returning true stops the walk.
template <class F>
bool ForStoredFleetShips(const std::vector<QActionStoreItem>& items, F&& visit) {
    bool anyFleet = false;
    for (const QActionStoreItem& item : items) {
        Fleet* fleet = Fleet::GetFleetByUID(item.uid);
        if (!fleet || fleet->ships.Count() == 0) continue;
        for (const Ref<Ship>& s : ShipsManager::GetAllShips())
            if (s && s->fleet.get() == fleet && visit(*s)) return true;
        // Set from the fleet's own ship count, even when the ship list held none of its ships.
        // Such a fleet therefore keeps the wait open instead of ending it.
        anyFleet = true;
    }
    return anyFleet;
}
}  // namespace

bool QAction_WaitSailToFleet::Step() {
    if (TreasureIsland::instance) return false;
    std::vector<QActionStoreItem>* items =
        QuestStoreWait::Store(*data, QActionItemsStore::eType::fleet, "QAction_WaitSailToFleet");
    if (!items) return true;
    Ship* active = QuestSeaWait::ActiveShipAtSea();
    const float reach = static_cast<float>(data->IntValue(param_TargetDistance));
    bool near = false;
    const bool anyFleet = ForStoredFleetShips(*items, [&](const Ship& s) {
        // Without an active ship at sea this stays false for each ship, so the wait can then end
        // only through the fleets running out. The walk stops on the first true, so the last value
        // written is the result.
        near = active && Vector3::Distance(active->transform()->position(), s.transform()->position()) <= reach;
        return near;
    });
    return near || !anyFleet;
}

std::optional<std::vector<Vector3>> QAction_WaitSailToFleet::GetTargetsPosition() {
    std::vector<QActionStoreItem>* items =
        QuestsManager::GetStoreData(data->StringValue(QuestStoreWait::param_TargetStoreId), QActionItemsStore::eType::fleet);
    if (!items) return std::nullopt;
    std::vector<Vector3> out;
    ForStoredFleetShips(*items, [&](const Ship& s) {
        if (s.IsAlive()) out.push_back(s.transform()->position());
        // False keeps the walk going, so the ships of all stored fleets are gathered and not just
        // the first.
        return false;
    });
    if (out.empty()) return std::nullopt;
    return out;
}

eParticleSelection QAction_WaitSailToFleet::GetFleetSelectionOnMap(Fleet* fleet) {
    std::vector<QActionStoreItem>* items =
        QuestsManager::GetStoreData(data->StringValue(QuestStoreWait::param_TargetStoreId), QActionItemsStore::eType::fleet);
    if (!fleet || !items) return eParticleSelection::num;
    for (const QActionStoreItem& item : *items)
        if (item.uid == fleet->uid) return eParticleSelection::quest;
    return eParticleSelection::num;
}
