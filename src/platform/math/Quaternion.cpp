#include "platform/math/Quaternion.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace {

constexpr double deg2Rad = 3.14159265358979323846 / 180.0;
constexpr double rad2Deg = 180.0 / 3.14159265358979323846;

// A 3x3 rotation matrix in double, m[row][column].
struct Rotation3 {
    double m[3][3];
};

Rotation3 ToMatrix(const Quaternion& q) {
    double x = q.x, y = q.y, z = q.z, w = q.w;
    double n = x * x + y * y + z * z + w * w;
    double s = n > 0 ? 2.0 / n : 0.0;
    double xx = x * x * s, yy = y * y * s, zz = z * z * s;
    double xy = x * y * s, xz = x * z * s, yz = y * z * s;
    double wx = w * x * s, wy = w * y * s, wz = w * z * s;
    return {{{1 - (yy + zz), xy - wz, xz + wy},
             {xy + wz, 1 - (xx + zz), yz - wx},
             {xz - wy, yz + wx, 1 - (xx + yy)}}};
}

Quaternion Normalised(double x, double y, double z, double w) {
    double n = std::sqrt(x * x + y * y + z * z + w * w);
    if (!(n > 1e-30)) return Quaternion::identity;
    return {static_cast<float>(x / n), static_cast<float>(y / n), static_cast<float>(z / n),
            static_cast<float>(w / n)};
}

// The quaternion of an orthonormal rotation matrix (Shepperd's method: divide by the
// largest of the four candidates for accuracy).
Quaternion FromMatrix(const Rotation3& r) {
    const auto& m = r.m;
    double trace = m[0][0] + m[1][1] + m[2][2];
    if (trace > 0) {
        double s = std::sqrt(trace + 1.0) * 2;
        return Normalised((m[2][1] - m[1][2]) / s, (m[0][2] - m[2][0]) / s,
                          (m[1][0] - m[0][1]) / s, 0.25 * s);
    }
    if (m[0][0] > m[1][1] && m[0][0] > m[2][2]) {
        double s = std::sqrt(1.0 + m[0][0] - m[1][1] - m[2][2]) * 2;
        return Normalised(0.25 * s, (m[0][1] + m[1][0]) / s, (m[0][2] + m[2][0]) / s,
                          (m[2][1] - m[1][2]) / s);
    }
    if (m[1][1] > m[2][2]) {
        double s = std::sqrt(1.0 + m[1][1] - m[0][0] - m[2][2]) * 2;
        return Normalised((m[0][1] + m[1][0]) / s, 0.25 * s, (m[1][2] + m[2][1]) / s,
                          (m[0][2] - m[2][0]) / s);
    }
    double s = std::sqrt(1.0 + m[2][2] - m[0][0] - m[1][1]) * 2;
    return Normalised((m[0][2] + m[2][0]) / s, (m[1][2] + m[2][1]) / s, 0.25 * s,
                      (m[1][0] - m[0][1]) / s);
}

// Degrees in [0, 360) as a float (a value that rounds to 360 becomes 0).
float Wrap360(double degrees) {
    double d = std::fmod(degrees, 360.0);
    if (d < 0) d += 360.0;
    float f = static_cast<float>(d);
    return f >= 360.0f ? 0.0f : f;
}

struct Unit3 {
    double x, y, z;
    bool ok;
};
Unit3 UnitDouble(const Vector3& v) {
    double x = v.x, y = v.y, z = v.z;
    double n = std::sqrt(x * x + y * y + z * z);
    if (!(n > 1e-5)) return {0, 0, 0, false};
    return {x / n, y / n, z / n, true};
}

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double cosine = ax * bx + ay * by + az * bz + aw * bw;
    if (cosine < 0) {  // the shorter way round
        bx = -bx, by = -by, bz = -bz, bw = -bw;
        cosine = -cosine;
    }
    double wa, wb;
    if (cosine > 0.9999) {  // nearly the same: a linear blend is exact enough and stable
        wa = 1.0 - t;
        wb = t;
    } else {
        double angle = std::acos(cosine);
        double sine = std::sin(angle);
        wa = std::sin((1.0 - t) * angle) / sine;
        wb = std::sin(t * angle) / sine;
    }
    return Normalised(wa * ax + wb * bx, wa * ay + wb * by, wa * az + wb * bz, wa * aw + wb * bw);
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    double hx = x * deg2Rad / 2, hy = y * deg2Rad / 2, hz = z * deg2Rad / 2;
    double sx = std::sin(hx), cx = std::cos(hx);
    double sy = std::sin(hy), cy = std::cos(hy);
    double sz = std::sin(hz), cz = std::cos(hz);
    // qy * qx * qz with qx = (sx, 0, 0, cx), qy = (0, sy, 0, cy), qz = (0, 0, sz, cz).
    return Normalised(cy * sx * cz + sy * cx * sz, sy * cx * cz - cy * sx * sz,
                      cy * cx * sz - sy * sx * cz, cy * cx * cz + sy * sx * sz);
}

Quaternion Quaternion::Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }

Vector3 Quaternion::eulerAngles() const {
    // With R = Ry(yaw) Rx(pitch) Rz(roll): m12 = -sin(pitch), (m02, m22) = cos(pitch) ×
    // (sin(yaw), cos(yaw)), (m10, m11) = cos(pitch) × (sin(roll), cos(roll)). The matrix is
    // built in double, so these stay accurate until cos(pitch) is nearly 0; below 1e-5 the
    // float quaternion itself can no longer tell yaw from roll.
    const Rotation3 rotation = ToMatrix(*this);
    const auto& m = rotation.m;
    double cosPitch = std::hypot(m[0][2], m[2][2]);
    double pitch = std::atan2(-m[1][2], cosPitch);
    double yaw, roll;
    if (cosPitch > 1e-5) {
        yaw = std::atan2(m[0][2], m[2][2]);
        roll = std::atan2(m[1][0], m[1][1]);
    } else {
        // Straight up or down: only yaw ∓ roll is defined; put it all in the yaw.
        yaw = std::atan2(-m[2][0], m[0][0]);
        roll = 0;
    }
    return {Wrap360(pitch * rad2Deg), Wrap360(yaw * rad2Deg), Wrap360(roll * rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Unit3 a = UnitDouble(axis);
    if (!a.ok) return identity;
    double half = angle * deg2Rad / 2;
    double s = std::sin(half);
    return Normalised(a.x * s, a.y * s, a.z * s, std::cos(half));
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    double w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    angle = static_cast<float>(2.0 * std::acos(w) * rad2Deg);
    double s = std::sqrt(1.0 - w * w);
    if (s < 1e-6) {
        axis = Vector3::right;
    } else {
        axis = Vector3(static_cast<float>(q.x / s), static_cast<float>(q.y / s),
                       static_cast<float>(q.z / s));
    }
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Unit3 f = UnitDouble(forward);
    if (!f.ok) return identity;
    Unit3 u = UnitDouble(upwards);
    // right = up × forward, normalised; degenerate when up is zero or along forward.
    double rx = u.y * f.z - u.z * f.y, ry = u.z * f.x - u.x * f.z, rz = u.x * f.y - u.y * f.x;
    double rn = std::sqrt(rx * rx + ry * ry + rz * rz);
    if (!u.ok || rn < 1e-6) return FromToRotation(Vector3::forward, forward);
    rx /= rn, ry /= rn, rz /= rn;
    // The true up = forward × right.
    double ux = f.y * rz - f.z * ry, uy = f.z * rx - f.x * rz, uz = f.x * ry - f.y * rx;
    return FromMatrix({{{rx, ux, f.x}, {ry, uy, f.y}, {rz, uz, f.z}}});
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Unit3 a = UnitDouble(from), b = UnitDouble(to);
    if (!a.ok || !b.ok) return identity;
    double d = a.x * b.x + a.y * b.y + a.z * b.z;
    if (d < -1.0 + 1e-12) {
        // Opposite: half a turn about the part of up perpendicular to from (so forward onto
        // back is a plain yaw of 180), or of right when from lies along up.
        double px = -a.y * a.x, py = 1.0 - a.y * a.y, pz = -a.y * a.z;  // up - a (a · up)
        if (px * px + py * py + pz * pz < 1e-6) {
            px = 1.0 - a.x * a.x;  // right - a (a · right)
            py = -a.x * a.y;
            pz = -a.x * a.z;
        }
        return Normalised(px, py, pz, 0.0);
    }
    // Half-way quaternion: (a × b, 1 + a·b), normalised, turns a onto b by the shortest arc.
    return Normalised(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x, 1.0 + d);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (!(n > 0)) return {0, 0, 0, 0};
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    double sign = Dot(a, b) < 0 ? -1.0 : 1.0;
    double wa = 1.0 - t, wb = t * sign;
    return Normalised(wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z,
                      wa * a.w + wb * b.w);
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::normalized() const { return Normalised(x, y, z, w); }

Vector3 operator*(const Quaternion& q, const Vector3& v) {
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    return {(1 - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
            (xy + wz) * v.x + (1 - (xx + zz)) * v.y + (yz - wx) * v.z,
            (xz - wy) * v.x + (yz + wx) * v.y + (1 - (xx + yy)) * v.z};
}

bool operator==(const Quaternion& a, const Quaternion& b) {
    return std::fabs(Quaternion::Dot(a, b)) > 1.0f - 1e-6f;
}
