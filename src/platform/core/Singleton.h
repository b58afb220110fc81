#pragma once
// The global-singleton rule for managers that survive scene loads: the first instance
// stays (and is marked to survive), a later copy destroys its own object. A per-scene
// singleton simply keeps the last instance: `instance = this;` in Awake.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

// Call from Awake. Returns false when `self` is a later copy, whose object is now being
// destroyed; the caller then does nothing more.
template <class T>
bool KeepFirstInstance(Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        Object::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    Object::DontDestroyOnLoad(self->gameObject());
    return true;
}
