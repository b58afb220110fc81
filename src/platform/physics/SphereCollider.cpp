#include "platform/physics/SphereCollider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"

void SphereCollider::Describe(TypeBuilder<SphereCollider>& type) {
    type.Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

REGISTER_COMPONENT(SphereCollider, Collider)

SphereCollider::SphereCollider(const SphereCollider& other)
    : Collider(other), center_(other.center_), radius_(other.radius_) {}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    PushSettings();
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    PushSettings();
}

ColliderId SphereCollider::AddShape(PhysicsWorld& world, int layer) const {
    worldCenter_ = center_;
    worldRadius_ = radius_;
    const ColliderId id = world.AddSphere(center_, radius_, layer, userData());
    // A shape that is not finite was refused (and logged): the collider stands as a
    // point until its fields are finite again.
    return id ? id : world.AddSphere(Vector3::zero, 0, layer, userData());
}

void SphereCollider::SyncShape(PhysicsWorld& world, ColliderId id) const {
    if (Same(center_, worldCenter_) && Same(radius_, worldRadius_)) return;
    worldCenter_ = center_;
    worldRadius_ = radius_;
    // A shape that is not finite is refused (logged once); the world keeps the last one.
    world.SetSphere(id, center_, radius_);
}
