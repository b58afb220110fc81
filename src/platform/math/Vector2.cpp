/*
 * Holds the Vector2 operations that need a square root, an arc cosine or the log. Lengths and
 * normalising go through magnitude(), which works in double, while the other methods compare
 * squared lengths in float.
 */
#include "platform/math/Vector2.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
    }
    Log::Error("Vector2 index out of range: " + std::to_string(index));
    return x;
}

// The const_cast only reuses the index check and logging of the overload above; nothing is
// written.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

// In double, so that very long vectors do not overflow on the way.
float Vector2::magnitude() const {
    double xx = x, yy = y;
    return static_cast<float>(std::sqrt(xx * xx + yy * yy));
}

Vector2 Vector2::normalized() const {
    float length = magnitude();
    return length > 1e-5f ? *this / length : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 to = target - current;
    float sqrDistance = to.sqrMagnitude();
    // A zero distance must return here, or the division below gives NaN. From (0, 0) to (3, 4), a
    // delta of 2 gives (1.2, 1.6), and 5 returns target exactly.
    if (sqrDistance == 0 ||
        (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    // Rounding can push the quotient slightly past 1, where acos returns NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

Vector2 Vector2::ClampMagnitude(Vector2 v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}
