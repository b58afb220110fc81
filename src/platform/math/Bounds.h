#pragma once
// An axis-aligned box by its centre and half size (extents): renderer and collider
// bounds, content areas. A plain value; whoever holds one owns it.
#include "platform/math/Vector3.h"

struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // The box of this centre and full size.
    constexpr Bounds(const Vector3& center, const Vector3& size)
        : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    // Makes this the box from min to max.
    constexpr void SetMinMax(const Vector3& min, const Vector3& max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows to hold the point, or the whole other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);

    // Inclusive: a point on a face is inside.
    bool Contains(const Vector3& point) const;
    // Inclusive: boxes that touch intersect.
    bool Intersects(const Bounds& other) const;
    // The point of the box nearest to point (point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    // The squared distance from point to the box; 0 inside.
    float SqrDistance(const Vector3& point) const;
};
