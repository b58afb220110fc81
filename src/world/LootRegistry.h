#pragma once
// The list rules that wrecks and floating crates share: the live objects of one class in
// a list of references, a free uid drawn from the game time, registration and lookup by
// uid. Entries of destroyed objects are dropped when met.
#include <algorithm>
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
