/*
 * Goes through the ships of one store at each step until they are all captured, and fails the
 * quest when it meets a lost one. Step returns true in both cases, so a finished action does not
 * by itself mean success. Breaking off a boarding ends the wait too: OnBreakBoardingByCrewPercent
 * sets a mark that Step reads before it looks at the store.
 */
#include "quests/QAction_WaitCaptureShip.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "quests/ProjectItem.h"
#include "quests/QuestStoredShips.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/TreasureIsland.h"

bool QAction_WaitCaptureShip::Step() {
    if (TreasureIsland::instance) return false;
    if (breakByBoarding) return true;
    const std::string storeId = data->StringValue(param_TargetStoreId);
    auto* items = QuestStoredShips::Items("QAction_WaitCaptureShip", storeId, true);
    // Without a store the action finishes and the quest does not fail.
    if (!items) return true;
    bool done = true;
    for (const QActionStoreItem& item : *items) {
        Ship* ship = QuestStoredShips::Live(item);
        if (!ship) {
            // A ship with no live object counts as lost only in the player's current area;
            // elsewhere it merely keeps the wait open.
            if (item.area != Player::area) {
                done = false;
                continue;
            }
            return Fail();
        }
        if (!ship->IsAlive()) return Fail();
        // The first ship still free ends this step's check, so the ones after it are not looked at
        // yet.
        if (!QuestStoredShips::IsCaptured(ship)) return false;
    }
    // One captured ship here and one without a live object in another area give false; an empty
    // list gives true.
    return done;
}

bool QAction_WaitCaptureShip::Fail() {
    Log::Warning("QAction_WaitCaptureShip: a ship of store '" + data->StringValue(param_TargetStoreId) +
                 "' was lost before it was captured");
    if (QuestsManager* qm = QuestsManager::instance.get()) qm->QuestFailed();
    // True only ends the action; the failure itself is reported through QuestFailed.
    return true;
}

std::optional<std::vector<Vector3>> QAction_WaitCaptureShip::GetTargetsPosition() {
    if (TreasureIsland::instance) return std::nullopt;
    auto* items = QuestsManager::GetStoreData(data->StringValue(param_TargetStoreId), QActionItemsStore::eType::ship);
    if (!items || items->empty()) return std::nullopt;
    std::vector<Vector3> positions;
    for (const QActionStoreItem& item : *items) {
        Ship* ship = QuestStoredShips::Live(item);
        if (!ship && item.area != Player::area) continue;
        // One lost ship in the current area drops all targets, including those already collected.
        if (!ship || !ship->IsAlive()) return std::nullopt;
        if (!QuestStoredShips::IsCaptured(ship)) positions.push_back(ship->transform()->position());
    }
    // Callers get no value rather than an empty list when no free ship is left to point at.
    if (positions.empty()) return std::nullopt;
    return positions;
}

eParticleSelection QAction_WaitCaptureShip::GetLocationSelectionOnMap(int area) {
    return QuestStoredShips::SelectionOnMap(data->StringValue(param_TargetStoreId), area);
}

bool QAction_WaitCaptureShip::IsWaitingToCaptureShip(Ship* ship) {
    if (!ship || !ship->manifest) return false;
    auto* items = QuestsManager::GetStoreData(data->StringValue(param_TargetStoreId), QActionItemsStore::eType::ship);
    if (!items) return false;
    // Compares uids, so an item matches without its live ship being looked up.
    for (const QActionStoreItem& item : *items)
        if (item.uid == ship->manifest->uid) return true;
    return false;
}

int QAction_WaitCaptureShip::GetWaitingToCaptureShipBreakBoardingCrewPercent(Ship* ship) {
    // 0 is the answer both for a ship outside the store and for an item without the property.
    if (!IsWaitingToCaptureShip(ship) || !data->HaveProperty(param_BreakBoardingOnCrewPercent)) return 0;
    return data->IntValue(param_BreakBoardingOnCrewPercent);
}

void QAction_WaitCaptureShip::OnBreakBoardingByCrewPercent(Ship* ship) {
    // One broken boarding ends the whole wait, even if other ships of the store are still free.
    if (IsWaitingToCaptureShip(ship)) breakByBoarding = true;
}
