#pragma once
// Effects of the sea fights: copies of effect templates placed at a point and removed after
// a fixed time of game time (explosions, splashes, muzzle flashes, smoke, debris). Templates
// are found by resource path once and kept for the process. A class of statics; game thread.
#include <string>

#include "platform/core/Ref.h"

class GameObject;
struct Quaternion;
struct Vector3;

class ShipEffects {
public:
    // A copy of the template at the point, removed `seconds` of game time later (never when
    // seconds is 0 or less); none when there is no template.
    static GameObject* Place(GameObject* templ, const Vector3& position, const Quaternion& rotation, float seconds);
    // The template at the resource path, loaded into `slot` on first use.
    static GameObject* Load(Ref<GameObject>& slot, const std::string& path);
    // How long an explosion stays: 3 s, or the whole part of 3 × the time scale when the
    // game runs faster than normal, so that it lasts 3 s of real time.
    static float ExplosionSeconds();
};
