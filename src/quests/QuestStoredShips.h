#pragma once
// What the combat waits of the quest line ask about the ships a store holds: whether a
// stored ship is live (in the registry), alive, captured or surrendered, and the radar and
// world-map answers shared by the waits that want their ships beaten.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "quests/QActionStoreItem.h"
#include "state/eParticleSelection.h"

class Ship;

struct QuestStoredShips {
    // The live ship of the stored item (the registry holds a ship whose record has its
    // uid), else none.
    static Ship* Live(const QActionStoreItem& item);
    static bool IsAlive(const Ship* ship);
    static bool IsCaptured(const Ship* ship);
    static bool IsSurrendered(const Ship* ship);
    // Live, alive and neither captured nor surrendered.
    static bool IsFighting(const Ship* ship);
    // The ship store's items, or none: a missing or empty store is logged (as an error
    // when `asError`) with the class name and the store id.
    static std::vector<QActionStoreItem>* Items(const char* className, const std::string& storeId, bool asError);
    // The positions of the stored ships still fighting, in store order; none without any,
    // in the treasure-island scene, or for a missing or empty store.
    static std::optional<std::vector<Vector3>> FightingPositions(const std::string& storeId);
    // Quest for an area (not the player's) in which a stored item was created, else num.
    static eParticleSelection SelectionOnMap(const std::string& storeId, int area);
    // The walk of the waits that want their ships beaten: an item of another area whose
    // ship is not live holds the wait; items of this area whose ship is gone, sunk,
    // captured or surrendered leave the store; a ship still fighting holds the wait when
    // `holds` says so. True when nothing holds it.
    template <class Holds>
    static bool WalkBeaten(std::vector<QActionStoreItem>& items, int playerArea, Holds holds) {
        bool done = true;
        for (size_t i = 0; i < items.size();) {
            Ship* ship = Live(items[i]);
            if (!ship && items[i].area != playerArea) {
                done = false;
                ++i;
            } else if (IsFighting(ship)) {
                if (holds(*ship)) done = false;
                ++i;
            } else {
                items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        return done;
    }
};
