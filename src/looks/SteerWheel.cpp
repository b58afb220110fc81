/*
 * Turns the wheel about its local z axis from the ship's rudder value each frame and switches its
 * renderer by camera distance. Start places the wheel only once a Ship is found.
 */
#include "looks/SteerWheel.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/Renderer.h"
#include "ships/CameraMovement.h"
#include "ships/Ship.h"

namespace {
// The wheel's height above its mount.
constexpr float wheelHeight = 1.03f;
}  // namespace

REGISTER_COMPONENT(SteerWheel, Component)

void SteerWheel::Start() {
    ship = GetComponentInParent<Ship>();
    if (!ship) {
        Destroy(this);
        return;
    }
    Transform* t = transform();
    Vector3 p = t->localPosition();
    p.y = wheelHeight;
    t->SetLocalPosition(p);
    // The height above is relative to the mount, so it is set before the parent changes; the true
    // argument keeps the world pose.
    if (Transform* parent = t->parent(); parent && parent->parent()) t->SetParent(parent->parent(), true);
}

void SteerWheel::Update() {
    if (!ship) return;
    Vector3 e = transform()->localEulerAngles();
    // A stern of 10 gives a z angle of -30 degrees.
    e.z = ship->stern * wheelPerRudder;
    transform()->SetLocalEulerAngles(e);
    // Like the crew beside it, the wheel is not drawn beyond the crew's detail distance.
    if (!renderer_) renderer_ = GetComponent<Renderer>();
    if (Renderer* r = renderer_.get()) {
        const bool near = !CameraMovement::LOD2(transform()->position());
        if (r->enabled() != near) r->SetEnabled(near);
    }
}
