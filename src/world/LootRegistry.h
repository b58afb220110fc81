#pragma once
// The list rules that wrecks and floating crates share: the live objects of one class in
// a list of references, a free uid drawn from the game time, registration and lookup by
// uid. Entries of destroyed objects are dropped when met.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"

namespace LootRegistry {

template <class T>
int FreeUID(std::vector<Ref<T>>& list) {
    float u = (Time::time() + Random::Range(0.0f, 1.0f)) * 10000 + 100000;
    for (size_t i = 0; i < list.size();) {
        if (!list[i]) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (list[i]->uid == static_cast<int>(u)) {
            u = Random::Range(0.0f, 1.0f) * 1000000 + (Time::time() + Random::Range(0.0f, 1.0f)) * 10000 + 100000;
            i = 0;
            continue;
        }
        ++i;
    }
    return static_cast<int>(u);
}

template <class T>
T* FindByUID(const std::vector<Ref<T>>& list, int uid) {
    for (const Ref<T>& r : list)
        if (r && r->uid == uid) return r.get();
    return nullptr;
}

template <class T>
void Register(std::vector<Ref<T>>& list, T* self) {
    if (self->uid == 0) self->uid = FreeUID(list);
    if (!FindByUID(list, self->uid)) list.emplace_back(self);
}

template <class T>
void Unregister(std::vector<Ref<T>>& list, T* self) {
    auto it = std::find_if(list.begin(), list.end(), [self](const Ref<T>& r) { return r.get() == self; });
    if (it != list.end()) list.erase(it);
}

}  // namespace LootRegistry

class Renderer;
class Ship;

namespace LootRegistry {

// The active ship's speed under which loot in reach is taken, in knots.
constexpr float lootSpeedKnots = 40;
// Seconds between two checks of quest loot and of other loot.
constexpr float questCheckStep = 2, checkStep = 5;

// Where the check of one loot object stands: the ship it found and whether it is to be
// looted now.
struct Reach {
    Ship* ship = nullptr;
    bool loot = false;
};

// The check that wrecks, crates and survivors share: finds the active ship, shows the
// circle while it is within the circle's range and the loot may be taken (a quest's
// loot only while the quest allows it), with the hint when helpers are on, and says
// whether the ship is within the loot range slowly enough. `circleRenderer` is the
// circle's renderer, when it has one.
Reach CheckReach(GameObject& object, GameObject* circle, Renderer* circleRenderer, float& time, bool questLoot,
                 const std::function<bool()>& questAllows, int circleRange, int lootRange, const char* hint);

}  // namespace LootRegistry
