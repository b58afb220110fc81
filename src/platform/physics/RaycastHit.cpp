/*
 * Resolves a hit to its collider component, and through one null-checked lookup to that
 * component's transform and object.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

Collider* RaycastHit::collider() const { return colliderRef.get(); }

Transform* RaycastHit::transform() const {
    Collider* c = collider();
    return c ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Collider* c = collider();
    return c ? c->gameObject() : nullptr;
}
