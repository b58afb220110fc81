#pragma once
// Measures shared by the toolkit's fitting and layout components: the scale an object's
// ancestors give it, and the world box its text or mesh is drawn in. Stateless helpers.
#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

class GameObject;
class Transform;

namespace LayoutMath {
// The products of the local scales of every ancestor of t (t's own scale left out), per
// axis; (1, 1, 1) at the root.
Vector3 AncestorScale(const Transform* t);
// The same with t's own local scale included.
Vector3 TotalScale(const Transform* t);
// The world box that the object's renderer draws; without a renderer the box of its text
// mesh; a zero box at the object's position without either.
Bounds DrawnBounds(const GameObject* go);
// Tells the clipped scroll area on the object or among its ancestors, if any, that its
// contents changed.
void NotifyClippedScroll(const GameObject* go);
}  // namespace LayoutMath
