#pragma once
// What a ray or sphere cast found: the collider, where the cast met its surface and how
// far along the cast. A plain value filled in by PhysicsWorld (and, for the scene's
// queries, by Physics, which adds the collider component); whoever holds one owns it.
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderId.h"

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    // The collider component hit, its transform and its object; none for hits of a bare
    // PhysicsWorld, and none once the collider has been destroyed.
    Collider* collider() const;
    Transform* transform() const;
    GameObject* gameObject() const;

    // The pointer given when the collider was added (its component, for the scene's world).
    void* userData = nullptr;
    ColliderId colliderId = 0;
    // World point on the collider's surface where the cast meets it.
    Vector3 point;
    // Unit outward normal of the surface at point.
    Vector3 normal;
    // Distance from the cast's origin to point (for a sphere cast: how far its centre
    // moved), in world units.
    float distance = 0;
    // Set by the scene's queries; reads as none once the component is destroyed.
    Ref<Collider> colliderRef;
};
