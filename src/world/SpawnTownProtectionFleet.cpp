#include "world/SpawnTownProtectionFleet.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "ships/Ship.h"
#include "ships/ShipsManager.h"
#include "state/Manifest.h"
#include "world/Location.h"

void SpawnTownProtectionFleet::OnDestroyingLocation(const Location* loc) {
    if (loc == nullptr || !loc->IsTown()) return;
    // A copy: removing from the registry changes the list being walked.
    const std::vector<Ref<Ship>> ships = ShipsManager::GetShips();
    for (auto it = ships.rbegin(); it != ships.rend(); ++it) {
        Ship* s = it->get();
        if (s == nullptr || s->spawnArea != loc->area || !s->manifest || !s->manifest->townProtection ||
            s->party == 0)
            continue;
        ShipsManager::Remove(s);
        Object::Destroy(s->gameObject());
    }
}
