#include "world/SpawnTownProtectionFleet.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"
#include "ships/ShipSpawner.h"
#include "ships/ShipsList.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "state/ShipData.h"
#include "world/Location.h"
#include "world/Map.h"

REGISTER_COMPONENT(SpawnTownProtectionFleet, Component)

void SpawnTownProtectionFleet::Start() { StartCoroutine(SpawnRoutine()); }

Routine SpawnTownProtectionFleet::SpawnRoutine() {
    Ref<Location> loc = Map::FindNearestLocationToPlayerPositionPossibleToUncover(25);
    co_await WaitForSeconds{1.0f};
    while (!loc) {
        loc = Map::FindNearestLocationToPlayerPositionPossibleToUncover(25);
        co_await WaitForSeconds{1.0f};
    }
    SpawnGuards(*loc, transform()->position());
}

std::vector<Ship*> SpawnTownProtectionFleet::SpawnGuards(const Location& loc, const Vector3& point) {
    std::vector<Ship*> guards;
    if (loc.GetParty() == 0 || loc.IsSideQuestsBase()) return guards;
    const int n = loc.size + 2;
    ShipsList list;
    list.Init(n, static_cast<eParty>(loc.GetParty()), eAI::attack);
    for (auto& type : *list.type) type = ShipData::GetMilitaryShip(loc.size + 2);
    const auto made = ShipSpawner::Spawn(list, point);
    if (!made) return guards;
    for (Ship* s : *made) {
        if (s == nullptr) continue;
        // A ship records the player's area when it is made, and the player is often at
        // sea (area -1) when a town's area object is built: the guards take the town's
        // area, so that they leave with it.
        s->spawnArea = loc.area;
        if (s->manifest && !ShipData::IsCargo(s->manifest->typeID)) s->manifest->townProtection = true;
        guards.push_back(s);
    }
    return guards;
}

void SpawnTownProtectionFleet::OnDestroyingLocation(const Location* loc) {
    if (loc == nullptr || !loc->IsTown()) return;
    // A copy: removing from the registry changes the list being walked.
    const std::vector<Ref<Ship>> ships = ShipsManager::GetShips();
    for (auto it = ships.rbegin(); it != ships.rend(); ++it) {
        Ship* s = it->get();
        if (s == nullptr || s->spawnArea != loc->area || !s->manifest || !s->manifest->townProtection ||
            s->party == playerParty)
            continue;
        ShipsManager::Remove(s);
        Object::Destroy(s->gameObject());
    }
}
