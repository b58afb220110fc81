#pragma once
// A capsule collider: a segment along one local axis (direction 0 x, 1 y, 2 z) through the
// centre, grown by the radius; the height runs end to end, caps included, and a height
// below the diameter leaves a sphere. The radius is scaled by the larger of the object's
// two scale axes across the capsule, the height by its own axis. Content sets "center",
// "radius", "height", "direction" and "isTrigger". Owned by its game object.
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

class CapsuleCollider final : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& other);

    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    // A direction other than 0, 1 or 2 is refused (logged).
    int direction() const { return direction_; }
    void SetDirection(int direction);

    static void Describe(TypeBuilder<CapsuleCollider>& type);

protected:
    ColliderId AddShape(PhysicsWorld& world, int layer) const override;
    void SyncShape(PhysicsWorld& world, ColliderId id) const override;

private:
    Vector3 center_ = Vector3::zero;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
    // As the world was last given them.
    mutable Vector3 worldCenter_;
    mutable float worldRadius_ = 0;
    mutable float worldHeight_ = 0;
    mutable int worldDirection_ = 1;
};
