/*
 * Builds 4x4 transforms and projections, applies them to points and vectors, and inverts,
 * transposes and multiplies them. The projection builders work in double and narrow to float only
 * when storing an element. TRS, Ortho and TRS products keep the bottom row (0, 0, 0, 1), so
 * MultiplyPoint3x4 suffices for them, while a Perspective result needs the divide in MultiplyPoint
 * or a caller that handles w. Determinant and inverse both rest on one adjugate routine. Bad
 * projection arguments are logged and give the zero matrix; a singular inverse gives it silently,
 * so callers must test for it.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"

namespace {

// Row comes first, as in written maths: At(0, 3) is 12, the x translation, while At(3, 0) is 3.
// Swapping the arguments addresses the transpose.
constexpr int At(int row, int column) { return column * 4 + row; }

}  // namespace

float& Matrix4x4::operator()(int row, int column) {
    if (row < 0 || row > 3 || column < 0 || column > 3) {
        Log::Error("Matrix4x4 index out of range: (" + std::to_string(row) + ", " +
                   std::to_string(column) + ")");
        return m[0];
    }
    return m[At(row, column)];
}

float Matrix4x4::operator()(int row, int column) const {
    // Casting const away is sound because the other overload only reads the elements, and its
    // reference is copied into a float before returning.
    return const_cast<Matrix4x4&>(*this)(row, column);
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale) {
    const Quaternion& q = rotation;
    // The doubled products assume a unit quaternion, as nothing is normalised here. For a yaw of
    // 90 degrees, y and w are about 0.7071, so yy and wy are 1: the first column becomes (0, 0,
    // -1) and the third (1, 0, 0), each times its scale.
    float x2 = q.x * 2, y2 = q.y * 2, z2 = q.z * 2;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    // Each column is the rotated axis times its scale.
    return {{(1 - (yy + zz)) * scale.x, (xy + wz) * scale.x, (xz - wy) * scale.x, 0,
             (xy - wz) * scale.y, (1 - (xx + zz)) * scale.y, (yz + wx) * scale.y, 0,
             (xz + wy) * scale.z, (yz - wx) * scale.z, (1 - (xx + yy)) * scale.z, 0,
             position.x, position.y, position.z, 1}};
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    // Written as a negated range test so that a NaN field of view is rejected too.
    if (!(fieldOfView > 0 && fieldOfView < 180) || aspect == 0 || zNear == zFar) {
        Log::Error("Matrix4x4::Perspective: degenerate projection (fov " +
                   std::to_string(fieldOfView) + ", aspect " + std::to_string(aspect) +
                   ", near " + std::to_string(zNear) + ", far " + std::to_string(zFar) + ")");
        return zero;
    }
    // The cotangent of half the field of view; dividing by 360 rather than 180 does the halving.
    // 90 degrees gives 1.
    double f = 1.0 / std::tan(fieldOfView * 3.14159265358979323846 / 360.0);
    double depth = static_cast<double>(zNear) - zFar;
    Matrix4x4 r = zero;
    r.m[At(0, 0)] = static_cast<float>(f / aspect);
    r.m[At(1, 1)] = static_cast<float>(f);
    // With near 1 and far 3, depth is -2, this element is -2 and the next -3. A point at z = -1
    // gets clip z -1 and w 1, hence -1; one at z = -3 gets 3 and w 3, hence +1.
    r.m[At(2, 2)] = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    r.m[At(2, 3)] = static_cast<float>(2.0 * zFar * zNear / depth);
    // Makes w equal to -z, the distance in front of the camera; m[15] must stay 0 for that.
    r.m[At(3, 2)] = -1;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        Log::Error("Matrix4x4::Ortho: empty extent (" + std::to_string(left) + ".." +
                   std::to_string(right) + ", " + std::to_string(bottom) + ".." +
                   std::to_string(top) + ", " + std::to_string(zNear) + ".." +
                   std::to_string(zFar) + ")");
        return zero;
    }
    double w = static_cast<double>(right) - left, h = static_cast<double>(top) - bottom;
    double d = static_cast<double>(zFar) - zNear;
    // Starts from the identity, not zero, so that m[15] stays 1 and w is unchanged.
    Matrix4x4 r;
    r.m[At(0, 0)] = static_cast<float>(2.0 / w);
    r.m[At(1, 1)] = static_cast<float>(2.0 / h);
    r.m[At(2, 2)] = static_cast<float>(-2.0 / d);
    // Shifts the box's centre to 0 after scaling: for left 0 and right 10 the scale is 0.2 and the
    // offset -1, so 0 maps to -1 and 10 to +1.
    r.m[At(0, 3)] = static_cast<float>(-(static_cast<double>(right) + left) / w);
    r.m[At(1, 3)] = static_cast<float>(-(static_cast<double>(top) + bottom) / h);
    r.m[At(2, 3)] = static_cast<float>(-(static_cast<double>(zFar) + zNear) / d);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // Needs a non-zero w. Under a Perspective matrix w is -p.z, so a point in the camera's own
    // plane has no finite result.
    return {x / w, y / w, z / w};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

namespace {

// The adjugate (transposed cofactors) and the determinant of a 4x4 through its 2x2 minors,
// in double. The formulas read the array as row-major; since the inverse of the transpose
// is the transpose of the inverse, they serve a column-major array unchanged.
double Adjugate(const float* m, double* inv) {
    auto a = [m](int r, int c) { return static_cast<double>(m[r * 4 + c]); };
    // The s values are minors of rows 0 and 1, the c values of rows 2 and 3. Their numbering pairs
    // up complementary columns: s0 uses columns 0 and 1, c5 columns 2 and 3.
    double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    auto out = [inv](int r, int c) -> double& { return inv[r * 4 + c]; };
    out(0, 0) = a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3;
    out(0, 1) = -a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3;
    out(0, 2) = a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3;
    out(0, 3) = -a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3;
    out(1, 0) = -a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1;
    out(1, 1) = a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1;
    out(1, 2) = -a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1;
    out(1, 3) = a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1;
    out(2, 0) = a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0;
    out(2, 1) = -a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0;
    out(2, 2) = a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0;
    out(2, 3) = -a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0;
    out(3, 0) = -a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0;
    out(3, 1) = a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0;
    out(3, 2) = -a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0;
    out(3, 3) = a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0;
    // Laplace expansion over the first two rows: each s minor times the c minor of the other two
    // columns, negative for column pairs (0, 2) and (1, 3).
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

}  // namespace

float Matrix4x4::determinant() const {
    double inv[16];
    return static_cast<float>(Adjugate(m, inv));
}

Matrix4x4 Matrix4x4::inverse() const {
    double inv[16];
    double det = Adjugate(m, inv);
    // Only an exact zero counts as singular, tested in double: a uniform scale of 1e-16 has a
    // determinant near 1e-48, which determinant() rounds to 0 as a float, yet it still inverts
    // here. The finite test catches NaN or infinite elements.
    if (det == 0 || !std::isfinite(det)) return zero;
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(inv[i] / det);
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) r.m[At(column, row)] = m[At(row, column)];
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Filled apart from the operands, which are references, so assigning the product back to
    // either one is fine.
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[At(row, k)] * b.m[At(k, column)];
            r.m[At(row, column)] = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, const Vector4& v) {
    const float* m = a.m;
    // Leaves w undivided, unlike MultiplyPoint, so a projected result stays in clip space.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}
