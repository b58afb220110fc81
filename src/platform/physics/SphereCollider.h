#pragma once
// A sphere collider: a sphere in its object's local space by centre and radius; the
// centre is scaled with the object, the radius by the largest absolute axis of its
// scale. Content sets "center", "radius" and "isTrigger". Owned by its game object.
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider& other);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    // A negative radius counts by its absolute value.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    static void Describe(TypeBuilder<SphereCollider>& type);

protected:
    ColliderId AddShape(PhysicsWorld& world, int layer) const override;
    void SyncShape(PhysicsWorld& world, ColliderId id) const override;

private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    // As the world was last given them.
    mutable Vector3 worldCenter_;
    mutable float worldRadius_ = 0;
};
