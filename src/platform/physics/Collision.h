#pragma once
// What a physics step tells the components of an object about one touch of one of its
// colliders (or of a collider of its body) with another: the other collider, its body and
// object, how fast they met, and the points. Made by Physics for each callback; a plain
// value the callee may keep.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    // Midway between the two surfaces.
    Vector3 point;
    // Unit normal from the other collider's surface towards this one.
    Vector3 normal;
    // Distance between the surfaces there; negative while they overlap.
    float separation = 0;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

struct Collision {
    // The other collider, its body (none for a static collider) and the object that
    // receives its contacts: its body's object, or its own.
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    Ref<GameObject> gameObject;
    // This body's velocity minus the other's as the step began, before the touch acted
    // (a static collider counts 0).
    Vector3 relativeVelocity;
    // At least one point, in the order the step found them.
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // An index out of range is logged and gives an empty point.
    const ContactPoint& GetContact(int index) const;
};
