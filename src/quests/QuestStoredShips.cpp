/*
 * Sorts the ships of a store by their state and answers the radar and the world map for the waits
 * that want them beaten. Live turns a stored uid into a ship or null, and the state tests accept
 * that null, so callers can chain them without a check of their own. IsFighting joins the tests
 * into the one answer that FightingPositions and WalkBeaten share.
 */
#include "quests/QuestStoredShips.h"

#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "quests/QuestsManager.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/Player.h"
#include "state/eParty.h"
#include "world/TreasureIsland.h"

Ship* QuestStoredShips::Live(const QActionStoreItem& item) {
    Manifest* m = ShipsManager::FindManifestByUID(item.uid);
    return m ? m->ship.get() : nullptr;
}

// Null is neither alive, captured nor surrendered, so a ship that is not live fails IsFighting at
// its first test.
bool QuestStoredShips::IsAlive(const Ship* ship) { return ship && ship->IsAlive(); }
bool QuestStoredShips::IsCaptured(const Ship* ship) { return ship && ship->party == playerParty; }
bool QuestStoredShips::IsSurrendered(const Ship* ship) { return ship && IsWhiteFlag(ship->party); }

bool QuestStoredShips::IsFighting(const Ship* ship) {
    return IsAlive(ship) && !IsCaptured(ship) && !IsSurrendered(ship);
}

std::vector<QActionStoreItem>* QuestStoredShips::Items(const char* className, const std::string& storeId,
                                                       bool asError) {
    std::vector<QActionStoreItem>* items = QuestsManager::GetStoreData(storeId, QActionItemsStore::eType::ship);
    if (items && !items->empty()) return items;
    const std::string line = std::string(className) + " - store '" + storeId + "' is empty";
    if (asError) Log::Error(line);
    else Log::Info(line);
    return nullptr;
}

std::optional<std::vector<Vector3>> QuestStoredShips::FightingPositions(const std::string& storeId) {
    if (TreasureIsland::instance) return std::nullopt;
    std::vector<QActionStoreItem>* items = QuestsManager::GetStoreData(storeId, QActionItemsStore::eType::ship);
    if (!items || items->empty()) return std::nullopt;
    std::vector<Vector3> positions;
    for (const QActionStoreItem& item : *items) {
        Ship* ship = Live(item);
        // Beaten and missing ships are only left out: with one ship sunk, one captured and one
        // fighting, the answer holds one position.
        if (IsFighting(ship)) positions.push_back(ship->transform()->position());
    }
    if (positions.empty()) return std::nullopt;
    return positions;
}

eParticleSelection QuestStoredShips::SelectionOnMap(const std::string& storeId, int area) {
    std::vector<QActionStoreItem>* items = QuestsManager::GetStoreData(storeId, QActionItemsStore::eType::ship);
    if (!items || area == Player::area) return eParticleSelection::num;
    // Compares recorded areas only, so an area stays marked while its item is in the store,
    // whatever the ship's state.
    for (const QActionStoreItem& item : *items)
        if (item.area == area) return eParticleSelection::quest;
    return eParticleSelection::num;
}
