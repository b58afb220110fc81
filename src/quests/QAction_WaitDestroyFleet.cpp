/*
 * Step and the radar look up each stored fleet anew by its uid and share one test for whether it
 * still has ships. The map marking compares uids alone. No progress is kept here, so the answers
 * follow the fleets as they are at the moment of the call.
 */
#include "quests/QAction_WaitDestroyFleet.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "quests/ProjectItem.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "world/Fleet.h"
#include "world/TreasureIsland.h"

namespace {

// The fleet of a stored item while it still has ships, else none.
Fleet* FleetWithShips(const QActionStoreItem& item) {
    // A uid that finds no fleet and a fleet with no ships give the same null, so a fleet that has
    // been removed counts as destroyed.
    Fleet* f = Fleet::GetFleetByUID(item.uid);
    return f && f->ships.Count() > 0 ? f : nullptr;
}

}  // namespace

bool QAction_WaitDestroyFleet::Step() {
    if (TreasureIsland::instance) return false;
    const std::string storeId = data->StringValue(param_TargetStoreId);
    auto* items = QuestsManager::GetStoreData(storeId, QActionItemsStore::eType::fleet);
    // A missing or empty store ends the wait with a logged error, as there is nothing to destroy
    // and the quest would otherwise hang here.
    if (!items || items->empty()) {
        Log::Error("QAction_WaitDestroyFleet - store '" + storeId + "' is empty");
        return true;
    }
    for (const QActionStoreItem& item : *items)
        if (FleetWithShips(item)) return false;
    return true;
}

std::optional<std::vector<Vector3>> QAction_WaitDestroyFleet::GetTargetsPosition() {
    if (TreasureIsland::instance) return std::nullopt;
    auto* items = QuestsManager::GetStoreData(data->StringValue(param_TargetStoreId), QActionItemsStore::eType::fleet);
    if (!items || items->empty()) return std::nullopt;
    std::vector<Vector3> positions;
    for (const Ref<Ship>& ref : ShipsManager::GetAllShips()) {
        Ship* ship = ref.get();
        Fleet* f = ship ? ship->fleet.get() : nullptr;
        if (!f) continue;
        // Ships form the outer loop, and the break adds each at most once even if two entries name
        // its fleet. The fleet is known to be non-null here, so an entry whose fleet is gone can't
        // match.
        for (const QActionStoreItem& item : *items)
            if (FleetWithShips(item) == f) {
                positions.push_back(ship->transform()->position());
                break;
            }
    }
    if (positions.empty()) return std::nullopt;
    return positions;
}

eParticleSelection QAction_WaitDestroyFleet::GetFleetSelectionOnMap(Fleet* fleet) {
    if (!fleet) return eParticleSelection::num;
    auto* items = QuestsManager::GetStoreData(data->StringValue(param_TargetStoreId), QActionItemsStore::eType::fleet);
    if (!items) return eParticleSelection::num;
    // Ship counts are not looked at, so a stored fleet passed in without ships is still marked.
    for (const QActionStoreItem& item : *items)
        if (item.uid == fleet->uid) return eParticleSelection::quest;
    return eParticleSelection::num;
}
