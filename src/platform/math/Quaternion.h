#pragma once
// A rotation as a unit quaternion (x, y, z, w), with the engine's constructors, blends and
// Euler-angle read-back. A plain value; whoever holds one owns it.
//
// Conventions (axes as in Vector3.h: left-handed, y up, forward +z, right +x):
// - Angles are in degrees everywhere.
// - A positive rotation about an axis turns clockwise when seen from the axis' tip looking
//   back at the origin; so a positive yaw (about +y) turns forward towards right, clockwise
//   seen from above, and a positive pitch (about +x) turns forward downwards.
// - Euler angles (x = pitch, y = yaw, z = roll) apply roll about z first, then pitch about
//   x, then yaw about y: Euler(x, y, z) = AngleAxis(y, up) * AngleAxis(x, right) *
//   AngleAxis(z, forward). eulerAngles() reads each back in [0, 360).
// - a * b rotates by b first, then by a; q * v rotates the point v.
#include "platform/math/Vector3.h"

struct Quaternion {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 1;

    // A default-made rotation is the identity (not the all-zero quaternion).
    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static const Quaternion identity;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler);
    // Pitch, yaw and roll, each in [0, 360), so that Euler(eulerAngles()) is this rotation.
    // The pitch comes out in [0, 90] or [270, 360). Straight up or down (pitch within
    // about 0.0006° of ±90) yaw and roll cannot be told apart: the roll is then 0.
    Vector3 eulerAngles() const;

    // angle degrees about axis (normalised here; a zero axis gives the identity).
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    // The angle in [0, 360] and the unit axis; the axis is right (1, 0, 0) when the angle
    // is 0.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    // The rotation that turns forward (+z) onto `forward` and up (+y) as near to `upwards`
    // as it can. When forward is zero: the identity. When forward is parallel to upwards
    // (or upwards is zero), no up can be honoured: the shortest-arc rotation from +z onto
    // forward, i.e. FromToRotation(Vector3::forward, forward).
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    // The shortest-arc rotation turning the direction `from` onto `to`. Opposite directions
    // turn 180° about the part of up perpendicular to from (so forward onto back is a yaw of
    // 180), or about the part of right when from lies along up. A zero vector gives the
    // identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The opposite rotation: the conjugate divided by the squared length (zero stays zero).
    static Quaternion Inverse(const Quaternion& q);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The angle in degrees (0..180) needed to turn a onto b; 0 when they are equal (==).
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Normalised linear blend from a to b the shorter way (b negated when Dot(a, b) < 0),
    // t clamped to [0, 1].
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Blend at constant angular speed, the shorter way, t clamped to [0, 1].
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    // Turns from towards to by at most maxDegreesDelta (a negative delta turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to,
                                    float maxDegreesDelta);

    // This rotation with length 1; the identity when the length is (nearly) zero.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

// Rotation by b, then by a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// The point v rotated by the (unit) rotation q.
Vector3 operator*(const Quaternion& q, const Vector3& v);
// Approximate: the same rotation within float precision, |Dot(a, b)| > 1 - 1e-6. q and -q
// are the same rotation and compare equal.
bool operator==(const Quaternion& a, const Quaternion& b);
