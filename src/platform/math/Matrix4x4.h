#pragma once
// A 4x4 float matrix: object-to-world transforms (TRS), their inverses, and the cameras'
// projections. A plain value; whoever holds one owns it.
//
// Storage is column-major: m[column * 4 + row], so the translation of a TRS is
// m[12], m[13], m[14]. Vectors are columns and multiply on the right: (A * B) * v applies B
// first. Projections follow the OpenGL clip convention: in view space the camera looks
// down -z, and clip-space z runs from -1 at the near plane to +1 at the far plane. World
// space looks down +z (Vector3.h), so a camera's view matrix is the inverse of its world
// matrix with z negated: TRS(zero, identity, (1, 1, -1)) * cameraWorld.inverse().
struct Quaternion;
struct Vector3;
struct Vector4;

struct Matrix4x4 {
    // A default-made matrix is the identity.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static const Matrix4x4 identity, zero;

    // Element at row, column (each 0..3); out of range logs an error and uses element 0.
    float& operator()(int row, int column);
    float operator()(int row, int column) const;

    // Translation * rotation * scale: scales, then rotates, then moves a point.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation,
                         const Vector3& scale);
    // The perspective projection with a vertical field of view in degrees and the aspect
    // width / height. Degenerate arguments (near == far, zero aspect, field of view not in
    // (0, 180)) log an error and give the zero matrix.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    // The orthographic projection of the box left..right, bottom..top, -zNear..-zFar in
    // view space. An empty extent logs an error and gives the zero matrix.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);

    // point transformed with w = 1, then divided by the resulting w (projections).
    Vector3 MultiplyPoint(const Vector3& point) const;
    // point transformed with w = 1 by the upper 3x4 part only (affine transforms; faster).
    Vector3 MultiplyPoint3x4(const Vector3& point) const;
    // vector transformed with w = 0: rotated and scaled, not moved.
    Vector3 MultiplyVector(const Vector3& vector) const;

    float determinant() const;
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, const Vector4& v);

inline constexpr Matrix4x4 Matrix4x4::identity{};
inline constexpr Matrix4x4 Matrix4x4::zero{{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};
