/*
 * Flies a mortar shell in an arc that can strike only on its way down. Awake takes the handed-over
 * values and disarms the collider, Start launches the shell, and Update arms it once it falls.
 */
#include "ships/CannonBall_Mortar.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "ships/CannonBall.h"
#include "ships/Ship_Collision.h"

void CannonBall_Mortar::Describe(TypeBuilder<CannonBall_Mortar>& type) {
    DescribeBase(type);
    type.Field("sc", &CannonBall_Mortar::sc);
}

REGISTER_COMPONENT(CannonBall_Mortar, Component)

void CannonBall_Mortar::Awake() {
    damage *= damageMul;
    party = fireParty;
    rb = GetComponent<Rigidbody>();
    if (sc) sc->SetEnabled(false);
}

void CannonBall_Mortar::Start() {
    Transform* t = transform();
    // Moved and launched along the original heading, so both steps must precede FaceCamera.
    t->SetPosition(t->position() + t->forward() * 5);
    if (rb) rb->SetVelocity(t->forward() * 45.0f);
    FaceCamera();
}

void CannonBall_Mortar::Update() {
    if (gameObject()->isDestroyPending()) return;
    // Arms once, at the first frame with a downward velocity. Without a rigid body the collider
    // stays off and the shell can only splash.
    if (sc && !sc->enabled() && rb && rb->velocity().y < 0) sc->SetEnabled(true);
    if (transform()->position().y < -1) Splash();
}

bool CannonBall_Mortar::HitZone(Ship_Collision& zone) {
    CannonBall::hitPos = transform()->position();
    zone.Hit(damage, static_cast<hpType>(type), party, 0);
    return true;
}

void CannonBall_Mortar::HitOther(GameObject& other) {
    // Receivers are optional, so striking something that does not know the message is no error;
    // the shell explodes all the same.
    other.SendMessage("Hit", damage, SendMessageOptions::DontRequireReceiver);
}
