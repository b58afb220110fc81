/*
 * Holds the Vector3 operations that need square roots, trigonometry or the log, and builds the
 * larger ones from the smaller. SignedAngle adds a sign to Angle, ProjectOnPlane subtracts what
 * Project finds, and normalising rests on magnitude().
 */
#include "platform/math/Vector3.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
    }
    Log::Error("Vector3 index out of range: " + std::to_string(index));
    return x;
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

// In double, so that very long vectors do not overflow on the way.
float Vector3::magnitude() const {
    double xx = x, yy = y, zz = z;
    return static_cast<float>(std::sqrt(xx * xx + yy * yy + zz * zz));
}

Vector3 Vector3::normalized() const {
    float length = magnitude();
    return length > 1e-5f ? *this / length : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target,
                             float maxDistanceDelta) {
    Vector3 to = target - current;
    float sqrDistance = to.sqrMagnitude();
    // A negative delta skips the arrival test, because its square is positive and would snap to
    // target instead of moving away.
    if (sqrDistance == 0 ||
        (maxDistanceDelta >= 0 && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + to / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // About up, forward to right gives +90, as their cross product is up; right to forward gives
    // -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    if (v.sqrMagnitude() > maxLength * maxLength) return v.normalized() * maxLength;
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be unit length: (3, 4, 0) onto (0, 2,
    // 0) gives 8 / 4 = 2, so (0, 4, 0).
    return onNormal * (Dot(v, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    // With the same vectors this leaves (3, 0, 0).
    return v - Project(v, planeNormal);
}
