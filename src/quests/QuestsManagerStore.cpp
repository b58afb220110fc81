// The quest object store of QuestsManager: the named groups of world objects that quest
// actions created, and their removal and re-creation when the player changes area.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/text/Invariant.h"
#include "quests/ProjectItem.h"
#include "quests/QAction.h"
#include "quests/QActionLootCreator.h"
#include "quests/QActionShipModifier.h"
#include "quests/QAction_CreateFloatingItem.h"
#include "quests/QAction_CreateShip.h"
#include "quests/QAction_CreateWreck.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "world/FloatingCrate.h"
#include "world/OpenWorldGenerator.h"
#include "world/TreasureIsland.h"
#include "world/Wreck.h"

namespace {

// The classes whose done items are replayed on a re-created ship of their store.
constexpr std::array<std::string_view, 7> shipModifierClasses = {
    "QAction_SetShipAIBehaviour",      "QAction_SetShipParty",           "QAction_SetShipImmortal",
    "QAction_SetShipFlag",             "QAction_SetShipDisabledBoarding", "QAction_SetShipKrakenResistant",
    "QAction_SetShipPartialImmortalLevel",
};

// The result points into storeData itself, so do not keep it across a change to that container.
QActionItemsStore* FindStore(const std::string& storeId) {
    auto& stores = QuestsManager::storeData;
    auto it = std::find_if(stores.begin(), stores.end(),
                           [&](const QActionItemsStore& s) { return s.storeId == storeId; });
    return it == stores.end() ? nullptr : &*it;
}

// A fresh object of the item's class, started with the item, when it is of class T;
// none otherwise. Never stepped, ended or made active.
template <class T>
std::unique_ptr<QAction> StartedAs(const Qorquest::ProjectItem& item) {
    // An id with no registered action type yields no object, the same answer as an item of another
    // class.
    const QuestsManager::ActionType* type = QuestsManager::GetActionObjectType(item.id);
    if (!type) return nullptr;
    std::unique_ptr<QAction> action = type->create();
    // The class is checked before Start, so an item of the wrong class is dropped without its
    // Start ever running.
    if (!dynamic_cast<T*>(action.get())) return nullptr;
    action->Start(&item);
    return action;
}

// The creating item of a stored object, logged under `where` when it is gone.
const Qorquest::ProjectItem* CreatingItem(const QActionStoreItem& item, const char* where) {
    const Qorquest::ProjectItem* p = QuestsManager::FindProjectItemByUID(item.actionUID);
    if (!p)
        Log::Error(std::string("QuestsManager.") + where + " - action for restore object not found, uid = " +
                   Invariant::ToString(item.actionUID));
    return p;
}

}  // namespace

// Names for log messages only. The switch has no default, so a compiler can warn when a new
// enumerator is left out; a value outside the enum falls through to "unknown".
const char* QuestsManager::StoreTypeName(QActionItemsStore::eType type) {
    switch (type) {
        case QActionItemsStore::eType::ship: return "ship";
        case QActionItemsStore::eType::fleet: return "fleet";
        case QActionItemsStore::eType::wreck: return "wreck";
        case QActionItemsStore::eType::floatingItem: return "floatingItem";
    }
    return "unknown";
}

// Records an object under its store id, making the store on first use. The type and area checks
// only log: the item is appended in either case.
void QuestsManager::AddStoreData(const std::string& storeId, int val, const QAction& fromAction,
                                 QActionItemsStore::eType type) {
    QActionItemsStore* store = FindStore(storeId);
    if (store && store->type != type) {
        Log::Error(std::string("AddStoreData - type ") + StoreTypeName(type) + " different then current type " +
                   StoreTypeName(store->type));
    } else if (!store) {
        QActionItemsStore made;
        made.storeId = storeId;
        made.type = type;
        // A new store counts as already handled in the current area, so UpdateStoreData leaves it
        // alone until the player's area changes.
        made.lastUpdateInArea = Player::area;
        storeData.push_back(std::move(made));
        store = &storeData.back();
    }
    // Items of one store are expected to share an area, fleets excepted. The first mismatch ends
    // the loop, so one call logs at most one such error.
    if (store->type != QActionItemsStore::eType::fleet) {
        for (const QActionStoreItem& item : store->items) {
            if (item.area == Player::area) continue;
            Log::Error("AddStoreData - area " + Invariant::ToString(Player::area) +
                       " different then current itema area " + Invariant::ToString(item.area));
            break;
        }
    }
    QActionStoreItem item;
    item.uid = val;
    // This uid is the link back to the creating project item, which CreatingItem looks up when the
    // object has to be made again. It is 0 when the action carries no data.
    item.actionUID = fromAction.GetData() ? fromAction.GetData()->uid : 0;
    item.area = Player::area;
    store->items.push_back(item);
    Player::RaiseChangesCounter();
}

// Null means either no such store or a store of another type; only the second is logged. Otherwise
// the caller gets the live list, and changes to it change the store.
std::vector<QActionStoreItem>* QuestsManager::GetStoreData(const std::string& storeId,
                                                           QActionItemsStore::eType type) {
    QActionItemsStore* store = FindStore(storeId);
    if (!store) return nullptr;
    if (store->type != type) {
        Log::Error(std::string("GetStoreData - wrong type ") + StoreTypeName(type) + " different then Store type " +
                   StoreTypeName(store->type));
        return nullptr;
    }
    return &store->items;
}

void QuestsManager::UpdateStoreData() {
    // The re-creating actions never add to the store, so the walk below is safe.
    for (QActionItemsStore& store : storeData) {
        // A value of -1 means no retry is pending. If a placement failed at rebuildCount 4, the
        // store holds 4: calls are skipped while the count stays 4, and the first call at 5 walks
        // the store again even though the area is unchanged.
        const bool retry = store.retryAfterRebuild >= 0 && store.retryAfterRebuild != OpenWorldGenerator::rebuildCount;
        if (store.lastUpdateInArea == Player::area && !retry) continue;
        store.lastUpdateInArea = Player::area;
        // The pending retry is cleared before the walk and booked again below only if a placement
        // fails this time.
        store.retryAfterRebuild = -1;
        bool placed = true;
        // Taken by reference because the update functions write the uid of a re-created object
        // back into the item.
        for (QActionStoreItem& item : store.items) {
            switch (store.type) {
                // The update call stands left of && on purpose: with placed first, one failure
                // would short-circuit and the remaining items would not be handled.
                case QActionItemsStore::eType::ship: placed = UpdateStoreObjectShip(store, item) && placed; break;
                case QActionItemsStore::eType::wreck: placed = UpdateStoreObjectWreck(item) && placed; break;
                case QActionItemsStore::eType::floatingItem:
                    placed = UpdateStoreObjectFloatingItem(item) && placed;
                    break;
                case QActionItemsStore::eType::fleet: break;  // fleets keep their own records
            }
        }
        // No free water for one of them: tried again once the surroundings are rebuilt.
        if (!placed) store.retryAfterRebuild = OpenWorldGenerator::rebuildCount;
    }
}

// Removes the ship when its item belongs to another area, or re-creates it when it belongs here
// and is missing. False is returned only when no place was found, which books a retry; cases where
// nothing needs doing, or where the creating item cannot be used, return true.
bool QuestsManager::UpdateStoreObjectShip(const QActionItemsStore& store, QActionStoreItem& item) {
    Manifest* live = ShipsManager::FindManifestByUID(item.uid);
    if (item.area != Player::area) {
        if (!live || !live->ship) return true;
        // A ship in the player's fleet is not removed with its area, even though the store still
        // lists it.
        if (Player::FindManifestByUID(item.uid)) {
            Log::Warning("QuestsManager.UpdateStoreObjectShip - player ship shoulding be still in Store " +
                         store.storeId + " action " + Invariant::ToString(item.actionUID));
            return true;
        }
        Log::Info("QuestsManager: ship " + Invariant::ToString(item.uid) + " of store " + store.storeId +
                  " left with its area");
        // The pointer is taken out first, so destroying the object does not depend on what Remove
        // does to the manifest's reference.
        Ship* ship = live->ship.get();
        ShipsManager::Remove(ship);
        Object::Destroy(ship->gameObject());
        return true;
    }
    if (TreasureIsland::instance || (live && live->ship)) return true;
    // A ship that joined the player's fleet is the player's now: the fleet spawns it, and
    // making it again would give the player a second copy.
    if (Player::FindManifestByUID(item.uid)) return true;
    const Qorquest::ProjectItem* creating = CreatingItem(item, "UpdateStoreObjectShip");
    if (!creating) return true;
    std::unique_ptr<QAction> action = StartedAs<QAction_CreateShip>(*creating);
    if (!action) return true;
    // The cast is valid because StartedAs has already checked for this very class.
    auto* create = static_cast<QAction_CreateShip*>(action.get());
    const std::shared_ptr<Manifest> record = create->Execute();
    // Without a record, only a failed placement asks for another try; any other reason is accepted
    // as final for this visit.
    if (!record) return !create->placementFailed;
    Log::Info("QuestsManager: ship of store " + store.storeId + " made again as " + Invariant::ToString(record->uid));
    // The item must follow the new ship's uid, since the next update searches by it and would
    // otherwise take the ship for missing and make another.
    item.uid = record->uid;
    ReplayShipModifiers(store, item, record);
    return true;
}

// Brings a re-created ship up to the quest's progress by running again, in project order, the
// modifier items that follow its creating item and name its store.
void QuestsManager::ReplayShipModifiers(const QActionItemsStore& store, const QActionStoreItem& item,
                                        const std::shared_ptr<Manifest>& record) {
    const int from = FindProjectItemIndexByUID(item.actionUID);
    const int active = activeAction ? FindProjectItemIndex(activeAction->GetData()) : -1;
    // The active action itself is excluded. With the creating item at index 10 and the active one
    // at 14, items 11 to 13 are examined; with no active action the walk runs to the project's
    // end, and with the active one before the creating item nothing is replayed.
    const size_t end = active >= 0 ? static_cast<size_t>(active) : projectItems.size();
    for (size_t i = static_cast<size_t>(from + 1); i < end; ++i) {
        const Qorquest::ProjectItem& p = *projectItems[i];
        if (std::find(shipModifierClasses.begin(), shipModifierClasses.end(), p.id) == shipModifierClasses.end())
            continue;
        if (p.StringValue(QActionShipModifier::param_StoreId) != store.storeId) continue;
        if (std::unique_ptr<QAction> m = StartedAs<QActionShipModifier>(p)) {
            Log::Info("QuestsManager: replayed " + p.id + " " + Invariant::ToString(p.uid) + " on ship " +
                      Invariant::ToString(record->uid));
            static_cast<QActionShipModifier*>(m.get())->Execute(record);
        }
    }
}

namespace {

// The wreck and crate rules, with the component's lookup by uid: another area's object is
// destroyed; a missing one of this area is made again by its creating action. False when
// that found no free water.
template <class Component, class Creator>
bool UpdateLoot(QActionStoreItem& item, Component* (*byUID)(int), const char* where) {
    // The stored item stays in its store after the object is destroyed, so coming back to the area
    // makes it again.
    Component* existing = byUID(item.uid);
    if (item.area != Player::area) {
        if (existing) Object::Destroy(existing->gameObject());
        return true;
    }
    if (TreasureIsland::instance || existing) return true;
    const Qorquest::ProjectItem* creating = CreatingItem(item, where);
    if (!creating) return true;
    std::unique_ptr<QAction> action = StartedAs<Creator>(*creating);
    if (!action) return true;
    auto* create = static_cast<Creator*>(action.get());
    const int uid = create->Execute();
    // On failure the item keeps its old uid, so the retry again finds no object and makes another
    // attempt.
    if (create->placementFailed) return false;
    item.uid = uid;
    return true;
}

}  // namespace

bool QuestsManager::UpdateStoreObjectWreck(QActionStoreItem& item) {
    return UpdateLoot<Wreck, QAction_CreateWreck>(item, &Wreck::GetWreckByUID, "UpdateStoreObjectWreck");
}

bool QuestsManager::UpdateStoreObjectFloatingItem(QActionStoreItem& item) {
    return UpdateLoot<FloatingCrate, QAction_CreateFloatingItem>(item, &FloatingCrate::GetFloatingCrateByUID,
                                                                  "UpdateStoreObjectFloatingItem");
}
