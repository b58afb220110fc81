/*
 * Drives the wake's particle systems from the ship's current speed once per frame, in LateUpdate.
 * Init runs a frame after Start, finds the ship on the parent object and builds the left stern
 * trail; until then LateUpdate returns at once. The last position is kept from frame to frame to
 * tell a re-centring of the world from ordinary sailing.
 */
#include "looks/Killwater.h"

#include "looks/WorldShift.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "ships/Ship.h"

namespace {
constexpr float bowFactor = 25;
constexpr float sternSpeed = 0.03125f;
constexpr float degToRad = 3.14159265f / 180;
}  // namespace

void Killwater::Describe(TypeBuilder<Killwater>& type) {
    type.Field("bowRight", &Killwater::bowRight)
        .Field("bowLeft", &Killwater::bowLeft)
        .Field("center", &Killwater::center)
        .Field("right", &Killwater::right);
}
REGISTER_COMPONENT(Killwater, Component)

void Killwater::Start() { StartCoroutine(Init()); }

Routine Killwater::Init() {
    co_await NextFrame{};
    Transform* parent = transform()->parent();
    ship = parent ? parent->gameObject()->GetComponent<Ship>() : nullptr;
    if (!ship) {
        Destroy(gameObject());
        co_return;
    }
    if (right) {
        Transform* rt = right->transform();
        GameObject* copy = Instantiate(*right->gameObject(), rt->position(), rt->rotation());
        copy->transform()->SetParent(transform(), true);
        Vector3 p = copy->transform()->localPosition();
        // Negating the local x puts the copy at the same distance on the other side of the wake's
        // centre line.
        p.x = -p.x;
        copy->transform()->SetLocalPosition(p);
        left = copy->GetComponent<ParticleSystem>();
    }
    // Set in the same step as the ship, so the first comparison in LateUpdate has a real position
    // to start from.
    lastPos = transform()->position();
}

void Killwater::MoveParticles(ParticleSystem& emitter, const Vector3& offset) {
    WorldShift::MoveParticles(emitter, offset, buffer_);
}

void Killwater::LateUpdate() {
    if (!ship) return;
    const float yaw = transform()->eulerAngles().y * degToRad;
    if (right) right->startRotation = yaw;
    if (left) left->startRotation = yaw + 3.14159265f;
    const float speed = ship->currentSpeed;
    const float rate = Rate(speed);
    for (ParticleSystem* e : {right.get(), left.get(), center.get()})
        if (e) e->emissionRate = rate;
    // At speed 4 the stern rate is 2 and the bow rate 50 particles per second.
    for (ParticleSystem* e : {bowRight.get(), bowLeft.get()})
        if (e) e->emissionRate = rate * bowFactor;
    if (right) right->startSpeed = speed * sternSpeed;
    // The left trail has the opposite start speed and a rotation half a turn from the right one's.
    if (left) left->startSpeed = -speed * sternSpeed;
    const Vector3 now = transform()->position();
    // Particles already emitted are moved by the same offset as the ship, or the trail would stay
    // behind at the old coordinates.
    if (WorldShift::IsShift(lastPos, now))
        for (ParticleSystem* e : {right.get(), left.get(), center.get()})
            if (e) MoveParticles(*e, now - lastPos);
    lastPos = now;
}
