#pragma once
// A seagull circling the player's ship: it steers toward a target point near the ship,
// climbs or sinks to its height, and alternates gliding with wing beats. A shot from the
// player's ship (Fire), a storm above 0.5 or the night send the seagulls up and away.
// The grounding clock is shared by all seagulls; game thread only.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"

class Animation;
template <class T> class TypeBuilder;

class Seagull : public Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;
    static void Describe(TypeBuilder<Seagull>& type);

    // The seagulls keep away for 60 s of game time from now.
    static void Fire() { fireTimer = Time::time() + 60; }
    // No shot keeps them away now.
    static bool CanFly() { return Time::time() >= fireTimer; }
    // They keep away: a shot lately, a storm above 0.5, or the night (hour up to 4 or
    // after 21).
    static bool CantFly();
    // The bird's turn rate (degrees per second) toward a target: -90 × the dot product of
    // its forward axis and the horizontal direction from the target to it.
    static float TurnRate(const Vector3& forward, const Vector3& position, const Vector3& target);
    static void ResetForTests() { fireTimer = -1; }

    void GenerateNewTargetPos();

    Vector3 tPos;
    Vector3 lastPos;
    bool gliding = true;
    float time = 0;
    float speed = 15;
    Ref<Animation> anim;

    // Game time until which the seagulls keep away.
    static inline float fireTimer = -1;
};
