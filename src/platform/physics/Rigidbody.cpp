/*
 * Keeps a component's fields and its body in the physics world in step. A nonzero id_ marks the
 * body as present: the world then holds the velocities, and velocity_ and angularVelocity_ hold
 * them otherwise. Setters store the value and call SyncToWorld, which sends only what differs from
 * the pushed_ copies. SyncFromWorld carries the pose the other way and records it in the same
 * copies, so the world's own motion is not sent back as a jump.
 */
#include "platform/physics/Rigidbody.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"

void Rigidbody::Describe(TypeBuilder<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Field("constraints", &Rigidbody::constraints_);
}

REGISTER_COMPONENT(Rigidbody, Component)

namespace {
bool SameSettings(const PhysicsWorld::BodySettings& a, const PhysicsWorld::BodySettings& b) {
    return a.mass == b.mass && a.drag == b.drag && a.angularDrag == b.angularDrag &&
           a.useGravity == b.useGravity && a.kinematic == b.kinematic &&
           a.constraints == b.constraints;
}
}  // namespace

// Velocities are read through the accessors, so copying a body that is in the world takes its
// current speed, not the stale fields. id_ and the pushed_ copies keep their defaults; the copy
// gets its own body in OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other), mass_(other.mass_), drag_(other.drag_),
      angularDrag_(other.angularDrag_), useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_), constraints_(other.constraints_),
      velocity_(other.velocity()), angularVelocity_(other.angularVelocity()) {}

Rigidbody::~Rigidbody() { Release(); }

PhysicsWorld::BodySettings Rigidbody::Settings() const {
    PhysicsWorld::BodySettings s;
    s.mass = mass_;
    s.drag = drag_;
    s.angularDrag = angularDrag_;
    s.useGravity = useGravity_;
    s.kinematic = isKinematic_;
    s.constraints = constraints_;
    return s;
}

// The finite test turns away NaN and infinities for either kind. Zero is where the kinds differ:
// SetDrag(0) passes, while SetMass(0) is refused and the old mass stays.
bool Rigidbody::Accept(float value, bool positive, const char* what) const {
    if (std::isfinite(value) && (positive ? value > 0 : value >= 0)) return true;
    Log::Error("Rigidbody of '" + gameObject()->name() + "': " + what + " " +
               std::to_string(value) + " refused; it must be " +
               (positive ? "positive" : "zero or more"));
    return false;
}

void Rigidbody::SetMass(float mass) {
    if (!Accept(mass, true, "mass")) return;
    mass_ = mass;
    SyncToWorld();
}

void Rigidbody::SetDrag(float drag) {
    if (!Accept(drag, false, "drag")) return;
    drag_ = drag;
    SyncToWorld();
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!Accept(drag, false, "angular drag")) return;
    angularDrag_ = drag;
    SyncToWorld();
}

void Rigidbody::SetUseGravity(bool on) {
    useGravity_ = on;
    SyncToWorld();
}

void Rigidbody::SetIsKinematic(bool on) {
    isKinematic_ = on;
    SyncToWorld();
}

void Rigidbody::SetConstraints(int constraints) {
    // Drops bits that name no axis. FreezeAll is 126 (bits 1 to 6), so 129, which has only bits 0
    // and 7, is stored as 0.
    constraints_ = constraints & RigidbodyConstraints::FreezeAll;
    SyncToWorld();
}

Vector3 Rigidbody::velocity() const {
    if (!id_) return velocity_;
    Vector3 linear, angular;
    Physics::world().GetBodyVelocity(id_, linear, angular);
    return linear;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (id_) {
        // The world takes both velocities in one call, so the current turn rate is read back and
        // passed along unchanged.
        Physics::world().SetBodyVelocity(id_, velocity, angularVelocity());
    } else {
        velocity_ = velocity;
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (!id_) return angularVelocity_;
    Vector3 linear, angular;
    Physics::world().GetBodyVelocity(id_, linear, angular);
    return angular;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (id_) {
        Physics::world().SetBodyVelocity(id_, this->velocity(), velocity);
    } else {
        angularVelocity_ = velocity;
    }
}

Vector3 Rigidbody::position() const { return transform()->position(); }

void Rigidbody::SetPosition(const Vector3& position) { transform()->SetPosition(position); }

void Rigidbody::SyncToWorld() {
    if (!id_) return;
    PhysicsWorld& world = Physics::world();
    const PhysicsWorld::BodySettings settings = Settings();
    if (!SameSettings(settings, pushed_)) {
        pushed_ = settings;  // a refused value is logged once, not at every step
        world.SetBodySettings(id_, settings);
    }
    const Transform* t = transform();
    const Vector3 position = t->position();
    const Quaternion rotation = t->rotation();
    // An exact comparison: a transform nobody has touched still equals the pose recorded at the
    // last exchange, so only a real write to it reaches the world.
    if (!(position == pushedPosition_) || !(rotation == pushedRotation_)) {
        pushedPosition_ = position;
        pushedRotation_ = rotation;
        world.SetBodyPose(id_, position, rotation);
    }
}

void Rigidbody::SyncFromWorld() {
    // A kinematic body takes its pose from the transform, so nothing is written back over it.
    if (!id_ || isKinematic_) return;
    Vector3 position;
    Quaternion rotation;
    if (!Physics::world().GetBodyPose(id_, position, rotation)) return;
    Transform* t = transform();
    t->SetPositionAndRotation(position, rotation);
    // As the transform holds them, so that the next step sees no jump.
    pushedPosition_ = t->position();
    pushedRotation_ = t->rotation();
}

void Rigidbody::OnEnable() {
    if (id_) return;
    PhysicsWorld& world = Physics::world();
    const Transform* t = transform();
    pushedPosition_ = t->position();
    pushedRotation_ = t->rotation();
    id_ = world.AddBody(pushedPosition_, pushedRotation_, this);
    // With no id the component stays unregistered, and its setters go on changing the fields
    // alone; the next OnEnable tries again.
    if (!id_) return;  // logged by the world
    pushed_ = Settings();
    world.SetBodySettings(id_, pushed_);
    world.SetBodyVelocity(id_, velocity_, angularVelocity_);
    Physics::RegisterBody(this);
}

void Rigidbody::OnDisable() {
    if (!id_) return;
    // Both must be read before Release() zeroes id_; afterwards the accessors would return the old
    // fields and the body's speed would be lost on re-enabling.
    velocity_ = velocity();
    angularVelocity_ = angularVelocity();
    Release();
}

void Rigidbody::OnDestroy() { Release(); }

// Reached from OnDisable, OnDestroy and the destructor; the first call zeroes id_, which turns
// later ones into no-ops.
void Rigidbody::Release() {
    if (!id_) return;
    Physics::UnregisterBody(this);
    Physics::world().RemoveBody(id_);
    id_ = 0;
}
