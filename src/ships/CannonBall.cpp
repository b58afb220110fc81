/*
 * Flies a ship's cannon ball from its making to its hit or splash. Awake takes over the values the
 * shooter left in the statics, Start sets the velocity, and Update ages the ball until it sinks.
 * Contacts are sorted out in the base class, which calls HitZone to learn whether the ball stops.
 */
#include "ships/CannonBall.h"

#include "platform/core/GameObject.h"
#include "platform/core/TestResets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "ships/CameraMovement.h"
#include "ships/Ship_Collision.h"

void CannonBall::Describe(TypeBuilder<CannonBall>& type) {
    DescribeBase(type);
    type.Field("explode", &CannonBall::explode);
}

REGISTER_COMPONENT(CannonBall, Component)

void CannonBall::ResetForTests() {
    hitPos = Vector3();
    damageMul = 1;
    fireParty = 0;
    setExplode = 0;
}

void CannonBall::Awake() {
    damage *= damageMul;
    party = fireParty;
    explode = setExplode;
}

void CannonBall::Start() {
    // The velocity is taken from the heading first, because FaceCamera then turns the ball away
    // from it.
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetVelocity(transform()->forward() * (type == 0 ? 100.0f : 80.0f));
    // In the spyglass view balls keep their own heading.
    if (!CameraMovement::spyglass) FaceCamera();
    if (type == 1) {
        rot = float(Random::Range(555, 999));
        if (Random::Range(0, 2) == 1) rot = -rot;
    }
}

void CannonBall::Update() {
    if (gameObject()->isDestroyPending()) return;
    if (transform()->position().y < -1) {
        Splash();
        return;
    }
    float dt = Time::deltaTime();
    // The loss is a share of what is left: at a 0.02 s step damage 10 drops to 9.9, and after one
    // second about 6.1 remains.
    if (type == 1)
        transform()->Rotate(Vector3::forward, rot * dt);
    else
        damage += dt * damage * -0.5f;
}

bool CannonBall::HitZone(Ship_Collision& zone) {
    // Refusing the zone makes the caller lift its latch, so the ball can still strike another
    // ship.
    if (!zone.CanHit(party)) return false;
    // Written before Hit, since the damage model reads this position to find the struck side.
    hitPos = transform()->position();
    zone.Hit(damage, static_cast<hpType>(type), party, explode);
    return true;
}

REGISTER_TEST_RESET(CannonBall)
