#pragma once
// What the quest waits on stored objects share: the store of the item's "TargetStoreId"
// (a missing or empty one logged), the positions of the stored ships for the radar, and
// the world-map mark of the areas the stored objects were created in.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "quests/QActionItemsStore.h"
#include "state/eParticleSelection.h"

namespace Qorquest { class ProjectItem; }

struct QuestStoreWait {
    static inline const std::string param_TargetStoreId = "TargetStoreId";

    // The store's items, or none (logged as "<className> - store '<id>' is empty") when it
    // is missing or empty.
    static std::vector<QActionStoreItem>* Store(const Qorquest::ProjectItem& item, QActionItemsStore::eType type,
                                                const char* className);
    // The positions of the live stored ships; none in the treasure-island scene, for a
    // missing or empty store, when one of them is dead, or when none is live.
    static std::optional<std::vector<Vector3>> StoredShipPositions(const Qorquest::ProjectItem& item);
    // quest when some stored object was created in `area` and the player is elsewhere.
    static eParticleSelection SelectionByStoreArea(const Qorquest::ProjectItem& item, QActionItemsStore::eType type,
                                                   int area);
    // quest for the target area, else num.
    static eParticleSelection SelectionForArea(int target, int area);
};
