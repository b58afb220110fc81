#include "platform/physics/BoxCollider.h"

#include "platform/core/TypeBuilder.h"
#include "platform/physics/PhysicsWorld.h"

void BoxCollider::Describe(TypeBuilder<BoxCollider>& type) {
    type.Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

REGISTER_COMPONENT(BoxCollider, Collider)

BoxCollider::BoxCollider(const BoxCollider& other)
    : Collider(other), center_(other.center_), size_(other.size_) {}

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    PushSettings();
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    PushSettings();
}

ColliderId BoxCollider::AddShape(PhysicsWorld& world, int layer) const {
    worldCenter_ = center_;
    worldSize_ = size_;
    const ColliderId id = world.AddBox(center_, size_, layer, userData());
    // A shape that is not finite was refused (and logged): the collider stands as an
    // empty box until its fields are finite again.
    return id ? id : world.AddBox(Vector3::zero, Vector3::zero, layer, userData());
}

void BoxCollider::SyncShape(PhysicsWorld& world, ColliderId id) const {
    if (Same(center_, worldCenter_) && Same(size_, worldSize_)) return;
    worldCenter_ = center_;
    worldSize_ = size_;
    // A shape that is not finite is refused (logged once); the world keeps the last one.
    world.SetBox(id, center_, size_);
}
