/*
 * Moves the thrown gun by hand, frame by frame. Start launches Fly, which throws, spins and drops
 * the gun until it is no longer above height 0, then places the splash and destroys the object.
 */
#include "ships/CannonFly.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"
#include "platform/render/MeshRenderer.h"
#include "ships/ShipEffects.h"

void CannonFly::Describe(TypeBuilder<CannonFly>&) {}

REGISTER_COMPONENT(CannonFly, Component)

void CannonFly::Start() { StartCoroutine(Fly()); }

Routine CannonFly::Fly() {
    if (auto* r = GetComponent<MeshRenderer>()) r->SetEnabled(true);
    ShipEffects::Load(waterExpl, "Expl_Water_Cannon");
    // Spin in degrees per second and velocity in units per second.
    Vector3 spin(float(Random::Range(100, 200)), float(Random::Range(100, 200)), float(Random::Range(100, 200)));
    // The upward speed is at least 15; at 15 the pull of 15 per second uses it up after about 1 s,
    // some 7.5 units above the start.
    Vector3 v(float(Random::Range(-10, 10)), float(Random::Range(15, 20)), float(Random::Range(-10, 10)));
    Transform* t = transform();
    while (t->position().y > 0) {
        float dt = Time::deltaTime();
        t->SetPosition(t->position() + v * dt);
        t->Rotate(spin * dt);
        v.y -= 15 * dt;
        co_await NextFrame{};
    }
    Vector3 p = t->position();
    // The last step can end below the surface, so the splash gets a fixed height.
    p.y = 0.3f;
    t->SetPosition(p);
    ShipEffects::Place(waterExpl.get(), p, Quaternion::identity, 3);
    Object::Destroy(gameObject());
}
