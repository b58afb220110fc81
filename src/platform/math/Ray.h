#pragma once
// A half-line from an origin along a unit direction, for ray casts and picking. A plain
// value; whoever holds one owns it.
#include "platform/math/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length, or zero when made from a (nearly) zero direction

    constexpr Ray() = default;
    // The direction is normalised here; keep it unit length when setting it directly.
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}

    // The point distance units along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
