#pragma once
// The physics world of one scene: colliders and rigid bodies by handle, their world poses,
// the queries that run against them (ray and sphere casts, sphere overlaps) and the step
// that moves the bodies and reports their contacts. Physics (Physics.h) owns the scene's
// one; the collider and body components drive it through the handles it gives out.
// Used from the game thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/RigidbodyConstraints.h"

// The handle of a body; never given out twice, 0 is no body.
using BodyId = std::uint32_t;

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
    // A capsule: a segment along local axis `direction` (0 x, 1 y, 2 z) grown by radius;
    // height is end to end, caps included (a height below the diameter leaves a sphere).
    // The radius is scaled by the larger of the two scale axes across it, the height by
    // the scale of its own axis.
    ColliderId AddCapsule(const Vector3& center, float radius, float height, int direction,
                          int layer, void* userData);
    // A triangle mesh in local space: vertices and three indices per triangle, met from
    // either side. The mesh is scaled per axis by lossyScale. Indices out of range or
    // values that are not finite are logged and give 0; an empty mesh is hit by nothing.
    ColliderId AddMesh(const std::vector<Vector3>& vertices, const std::vector<int>& triangles,
                       int layer, void* userData);
    bool SetMesh(ColliderId id, const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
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
    bool SetCapsule(ColliderId id, const Vector3& center, float radius, float height,
                    int direction);

    // Bodies. A body has a pose (no scale) and a velocity, and is made of the colliders
    // attached to it: their shapes, where they stand relative to the body when the step
    // begins, move with it; an attached collider still answers queries as itself. A
    // collider that belongs to no body is static: bodies meet it, it meets no other static
    // collider. A trigger (a trigger collider, or any collider meeting one) is reported
    // but pushes nothing.
    struct BodySettings {
        float mass = 1;            // > 0
        float drag = 0;            // each step divides the speed by 1 + drag * step
        float angularDrag = 0.05f; // the same for the turn rate
        bool useGravity = true;
        // Moved only by its pose; pushes dynamic bodies and meets triggers, is pushed by
        // nothing, and does not meet static colliders or other kinematic bodies.
        bool kinematic = false;
        int constraints = RigidbodyConstraints::None;
    };
    BodyId AddBody(const Vector3& position, const Quaternion& rotation, void* userData);
    // Its colliders become static again.
    bool RemoveBody(BodyId id);
    bool SetBodySettings(BodyId id, const BodySettings& settings);
    // A jump: the body stands there at once with its velocity kept, and no speed comes of
    // it (a body set into another is pushed out without gaining speed).
    bool SetBodyPose(BodyId id, const Vector3& position, const Quaternion& rotation);
    bool GetBodyPose(BodyId id, Vector3& position, Quaternion& rotation) const;
    // Linear velocity in units per second, angular in radians per second about world
    // axes. A kinematic body ignores the write and reads back what its poses gave it.
    bool SetBodyVelocity(BodyId id, const Vector3& linear, const Vector3& angular);
    bool GetBodyVelocity(BodyId id, Vector3& linear, Vector3& angular) const;
    // Makes the collider a part of the body, or static again with body 0.
    bool AttachCollider(ColliderId id, BodyId body);
    // Whether two bodies pass through each other in the step (queries still see both);
    // for as long as both stay in the world.
    bool IgnoreBodyPair(BodyId a, BodyId b, bool ignore);
    // Which pairs of layers collide in a step (true: they do); every pair without one.
    using LayerPairFilter = bool (*)(int layer1, int layer2);
    void SetLayerPairFilter(LayerPairFilter collides);

    // One point of a contact: midway between the two surfaces, with the unit normal from
    // b's surface towards a and the distance between them (negative: they overlap).
    struct ContactPoint {
        Vector3 point;
        Vector3 normal;
        float separation = 0;
    };
    // Two colliders touching after a step, the lower id as a. began: they did not touch
    // after the step before. relativeVelocity: a's body's velocity minus b's (a static
    // collider counts 0) as they were when the step began, before the contact acted.
    struct Contact {
        ColliderId a = 0, b = 0;
        void* userDataA = nullptr;
        void* userDataB = nullptr;
        BodyId bodyA = 0, bodyB = 0;
        bool trigger = false;
        bool began = false;
        Vector3 relativeVelocity;
        std::vector<ContactPoint> points;
    };
    // Moves every body by `seconds` (gravity, velocity, contacts; the frozen axes of each
    // body end where they began and with no speed) and lists the contacts after it,
    // ordered by a, then b. The colliders of a moved (dynamic) body move with it, keeping
    // where they stood relative to it when the step began, so queries after the step find
    // them there; with movedParts, their userData are listed in it (cleared first).
    void Step(float seconds, std::vector<Contact>& contacts,
              std::vector<void*>* movedParts = nullptr);

    // Bullet's hook for pairs of child shapes; not for callers.
    static bool ChildPairCollides(const void* shapeA, const void* shapeB);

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

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};
