/*
 * Decides how a projectile's flight ends. Trigger and collision events both lead to Contact, which
 * asks the subclass through HitZone or HitOther and then explodes the projectile, while Splash
 * ends a flight that met only water. The exit latch and the pending-destroy test together keep one
 * projectile from ending twice.
 */
#include "ships/CannonBallBase.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "ships/CameraMovement.h"
#include "ships/ShipEffects.h"
#include "ships/Ship_Collision.h"

void CannonBallBase::OnTriggerEnter(Collider* other) { Contact(other); }
void CannonBallBase::OnCollisionEnter(const Collision& collision) { Contact(collision.collider.get()); }

void CannonBallBase::Contact(Collider* other) {
    if (exit || other == nullptr || gameObject()->isDestroyPending()) return;
    GameObject* go = other->gameObject();
    // Shots of one broadside fly side by side; they never strike one another.
    if (go->GetComponent<CannonBallBase>() != nullptr) return;
    // Latched before the hit is passed on, so that a Strike coming back from the struck object
    // finds it set and does not explode the projectile again.
    exit = true;
    if (auto* zone = go->GetComponent<Ship_Collision>()) {
        if (!HitZone(*zone)) {
            // The zone let the projectile through, so later contacts must count again.
            exit = false;
            return;
        }
        Explode(zone->type == hpType::sail);
        return;
    }
    HitOther(*go);
    Explode(false);
}

void CannonBallBase::Strike() {
    if (exit || gameObject()->isDestroyPending()) return;
    exit = true;
    Explode(false);
}

void CannonBallBase::FaceCamera() {
    if (Transform* cam = CameraMovement::t.get()) {
        Vector3 d = cam->position() - transform()->position();
        // A camera at the very same point gives no direction to look along, so the rotation is
        // then left alone.
        if (d.sqrMagnitude() > 1e-8f) transform()->SetRotation(Quaternion::LookRotation(d));
    }
}

void CannonBallBase::Explode(bool onSails) {
    GameObject* fx = onSails ? sailExpl.get() : expl.get();
    ShipEffects::Place(fx, transform()->position(), Quaternion::identity, ShipEffects::ExplosionSeconds());
    Object::Destroy(gameObject());
}

void CannonBallBase::Splash() {
    Vector3 p = transform()->position();
    // The height is fixed because the projectile is already below the surface when this is called.
    ShipEffects::Place(waterExpl.get(), Vector3(p.x, 0.3f, p.z), Quaternion::identity, 2.9f);
    Object::Destroy(gameObject());
}
