/*
 * Spawns timed copies of effect templates: a lookup fills the caller's slot, and placing a copy
 * schedules its removal in the same call.
 */
#include "ships/ShipEffects.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

GameObject* ShipEffects::Place(GameObject* templ, const Vector3& position, const Quaternion& rotation, float seconds) {
    if (templ == nullptr) return nullptr;
    GameObject* copy = Object::Instantiate(*templ, position, rotation);
    if (copy != nullptr && seconds > 0) Object::Destroy(copy, seconds);
    return copy;
}

GameObject* ShipEffects::Load(Ref<GameObject>& slot, const std::string& path) {
    if (!slot) slot = Templates::Get(path);
    return slot.get();
}

float ShipEffects::ExplosionSeconds() {
    float s = Time::timeScale();
    // At a time scale of 2.5 this gives floor(7.5) = 7; at 1 or slower it stays 3.
    return s > 1 ? std::floor(3 * s) : 3.0f;
}
