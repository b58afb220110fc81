/*
 * Flies a fort's shot, which reads its damage factor and party from this class's own statics in
 * Awake. Start hands over to Launch, which sets the velocity and arms the collider after a wait.
 */
#include "ships/CannonBall_Fort.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "ships/CannonBall.h"
#include "ships/Ship_Collision.h"

void CannonBall_Fort::Describe(TypeBuilder<CannonBall_Fort>& type) { DescribeBase(type); }

REGISTER_COMPONENT(CannonBall_Fort, Component)

void CannonBall_Fort::Awake() {
    damage *= damageMul;
    party = fireParty;
    sc = GetComponent<SphereCollider>();
    // Off until Launch turns it on; by then the shot has covered roughly 100 units.
    if (sc) sc->SetEnabled(false);
}

void CannonBall_Fort::Start() { StartCoroutine(Launch()); }

Routine CannonBall_Fort::Launch() {
    // Must come before FaceCamera, which changes the forward direction used here.
    if (auto* rb = GetComponent<Rigidbody>()) rb->SetVelocity(transform()->forward() * 100.0f);
    FaceCamera();
    co_await WaitForSeconds{1};
    if (sc) sc->SetEnabled(true);
}

void CannonBall_Fort::Update() {
    if (!gameObject()->isDestroyPending() && transform()->position().y < 0) Splash();
}

bool CannonBall_Fort::HitZone(Ship_Collision& zone) {
    // Uses the one hit position shared by all projectiles, and sets it before the hit is worked
    // out.
    CannonBall::hitPos = transform()->position();
    zone.Hit(damage, static_cast<hpType>(type), party, 0);
    return true;
}
