#pragma once
// The physics world of one scene: colliders by handle, their world poses, and the queries
// that run against them (ray and sphere casts, sphere overlaps). Physics (Physics.h) owns
// the scene's one; the collider components drive it through the handles it gives out.
// Used from the game thread only.
#include <memory>
#include <vector>

#include "platform/physics/ColliderId.h"
#include "platform/physics/RaycastHit.h"

struct Bounds;
struct Quaternion;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // New colliders are enabled, not triggers, and posed at the origin with no rotation and
    // scale one until SetPose says otherwise. center, size and radius are in the collider's
    // local space; a negative size or radius counts by its absolute value. A layer outside
    // 0..31 or a value that is not finite is logged and gives 0 (no collider).
    ColliderId AddBox(const Vector3& center, const Vector3& size, int layer, void* userData);
    ColliderId AddSphere(const Vector3& center, float radius, int layer, void* userData);
    // Every setter logs and returns false for an unknown id or a value it refuses, and then
    // changes nothing. Queries see each change at once.
    bool Remove(ColliderId id);
    // The world pose of the owning object. A box's center and size are scaled per axis by
    // lossyScale; a sphere's center is scaled per axis and its radius by the largest
    // absolute axis of lossyScale. The rotation need not be normalised but must not be zero.
    bool SetPose(ColliderId id, const Vector3& position, const Quaternion& rotation,
                 const Vector3& lossyScale);
    // A disabled collider is out of the world: no query finds it.
    bool SetEnabled(ColliderId id, bool enabled);
    bool SetTrigger(ColliderId id, bool trigger);
    bool SetLayer(ColliderId id, int layer);
    // Where queries take the colliders' layers from: by default the layer given to Add or
    // SetLayer; with a reader, read(userData) at each query, for owners whose layer can
    // change without a word to the world. The reader must return a layer in 0..31.
    // nullptr goes back to the stored layers.
    using LayerReader = int (*)(const void* userData);
    void SetLayerReader(LayerReader read);
    // The box's or sphere's local shape; false for a collider of the other kind.
    bool SetBox(ColliderId id, const Vector3& center, const Vector3& size);
    bool SetSphere(ColliderId id, const Vector3& center, float radius);

    // The nearest collider that the ray meets within maxDistance (which may be infinite),
    // among the enabled colliders on layerMask, triggers only when hitTriggers. direction
    // need not be normalised; a zero or non-finite direction, a negative maxDistance or a
    // non-finite origin hits nothing. A collider whose inside strictly contains the origin
    // is not hit (its surface is never met from outside); an origin on the surface hits at
    // distance 0 when the ray heads inwards. hit is written only when the result is true.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 int layerMask, RaycastHit& hit, bool hitTriggers = true) const;
    // Every collider the same ray meets, once each, nearest first (equal distances by
    // ascending id).
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance, int layerMask,
                                       bool hitTriggers = true) const;
    // The enabled colliders on layerMask, triggers included, that the sphere touches or
    // contains, by ascending id. A negative or non-finite radius finds nothing.
    std::vector<ColliderId> OverlapSphere(const Vector3& center, float radius,
                                          int layerMask) const;
    // The nearest collider that a sphere of this radius meets when its centre moves from
    // origin along direction for at most maxDistance, with the filters of Raycast. A
    // collider the sphere overlaps at the start is not hit; one it only touches there is
    // hit at distance 0 when the sphere moves into it. hit.distance is how far the centre
    // moved, hit.point the point of the collider's surface touched, hit.normal the unit
    // normal there (from that point towards the centre). Radius 0 is a ray cast; a
    // negative or non-finite radius hits nothing.
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction,
                    float maxDistance, int layerMask, RaycastHit& hit,
                    bool hitTriggers = true) const;
    // The ray against this one collider, whatever its layer or trigger flag, with the rules
    // of Raycast; false when the collider is disabled, and (logged) for an unknown id.
    bool RaycastCollider(ColliderId id, const Vector3& origin, const Vector3& direction,
                         float maxDistance, RaycastHit& hit) const;
    // The exact world box around the collider as it is posed, disabled or not; false
    // (logged) for an unknown id.
    bool GetBounds(ColliderId id, Bounds& bounds) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};
