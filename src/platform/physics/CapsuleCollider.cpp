/*
 * Keeps a capsule's centre, radius, height and axis and hands them to the physics world. Setters
 * store a value and then call PushSettings; AddShape creates the world's shape, and SyncShape
 * later updates it by id. Both record the fields they submit, so that SyncShape can skip the world
 * call when nothing has changed.
 */
#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/TypeBuilder.h"
#include "platform/log/Log.h"
#include "platform/physics/PhysicsWorld.h"

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& type) {
    type.Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

REGISTER_COMPONENT(CapsuleCollider, Collider)

CapsuleCollider::CapsuleCollider(const CapsuleCollider& other)
    : Collider(other), center_(other.center_), radius_(other.radius_), height_(other.height_),
      direction_(other.direction_) {}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    PushSettings();
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    PushSettings();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    PushSettings();
}

void CapsuleCollider::SetDirection(int direction) {
    // A refused direction keeps the old one and pushes nothing.
    if (direction < 0 || direction > 2) {
        Log::Error("CapsuleCollider of '" + gameObject()->name() + "': direction " + std::to_string(direction) +
                   " refused; it must be 0, 1 or 2");
        return;
    }
    direction_ = direction;
    PushSettings();
}

ColliderId CapsuleCollider::AddShape(PhysicsWorld& world, int layer) const {
    // These copies hold the real fields even when the point below stands in, so SyncShape offers
    // the capsule again only after a field changes.
    worldCenter_ = center_;
    worldRadius_ = radius_;
    worldHeight_ = height_;
    worldDirection_ = direction_;
    const ColliderId id = world.AddCapsule(center_, radius_, height_, direction_, layer, userData());
    // A shape the world refused (logged) stands as a point until its fields are good.
    return id ? id : world.AddCapsule(Vector3::zero, 0, 0, 1, layer, userData());
}

void CapsuleCollider::SyncShape(PhysicsWorld& world, ColliderId id) const {
    // One differing field is enough to resend all four, since SetCapsule takes the whole shape.
    if (Same(center_, worldCenter_) && Same(radius_, worldRadius_) &&
        Same(height_, worldHeight_) && direction_ == worldDirection_) {
        return;
    }
    // Updated whatever SetCapsule makes of the values, so the same ones are not sent twice.
    worldCenter_ = center_;
    worldRadius_ = radius_;
    worldHeight_ = height_;
    worldDirection_ = direction_;
    world.SetCapsule(id, center_, radius_, height_, direction_);
}
