#pragma once
// A box collider: a box in its object's local space by centre and size, scaled, turned
// and placed with the object. Content sets "center", "size" and "isTrigger". Owned by
// its game object.
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider& other);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    // A negative size counts by its absolute value.
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

    static void Describe(TypeBuilder<BoxCollider>& type);

protected:
    ColliderId AddShape(PhysicsWorld& world, int layer) const override;
    void SyncShape(PhysicsWorld& world, ColliderId id) const override;

private:
    Vector3 center_ = Vector3::zero;
    Vector3 size_ = Vector3::one;
    // As the world was last given them.
    mutable Vector3 worldCenter_;
    mutable Vector3 worldSize_;
};
