/*
 * Checks 4x4 matrices against results worked out by other means: quaternion and vector arithmetic
 * for transforms, the identity for inverses, and the corners of the clip cube for projections. A
 * table of poses, mirrored scale included, feeds both the transform and the inverse tests.
 * Products act right to left on a point. Bad input has to give a fallback value and a logged
 * error, which is counted through a log capture alive during the call.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/LogCapture.h"
#include "platform/math/Mathf.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector4.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    // Walks the flat storage, so the index printed on failure is column * 4 + row.
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << i;
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};
const Pose poses[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {30, -45, 10}, {2, 0.5f, 3}},
    {{100, -20, 7}, {89, 200, -60}, {0.1f, 4, -1}},  // a mirroring scale too
};

}  // namespace

TEST(Matrix4x4, StorageIsColumnMajorWithTranslationInTheLastColumn) {
    Matrix4x4 t = Matrix4x4::TRS({7, 8, 9}, Quaternion::identity, Vector3::one);
    // Row 0 of column 3 sits at 3 * 4 + 0 = 12.
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_EQ(t(3, 3), 1.0f);
    t(1, 0) = 5;
    EXPECT_EQ(t.m[1], 5.0f);
    EXPECT_EQ(t.transpose()(0, 1), 5.0f);
    // Must exist before the bad access so that its error is caught. Row 4 put through the plain
    // index formula would land on m[4], which is 0 here; the expected fallback is the first
    // element, 1.
    LogCapture log;
    EXPECT_EQ(t(4, 0), t.m[0]);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0.5f, -2, 3}};
    for (const Pose& pose : poses) {
        Quaternion q = Quaternion::Euler(pose.euler);
        Matrix4x4 trs = Matrix4x4::TRS(pose.position, q, pose.scale);
        for (const Vector3& p : points) {
            // Built without the matrix: scale first, then rotate, then move. Swapping scale and
            // rotation would show in the third pose, whose scale differs per axis.
            Vector3 expected = pose.position + q * Vector3::Scale(pose.scale, p);
            ExpectNear(trs.MultiplyPoint(p), expected);
            ExpectNear(trs.MultiplyPoint3x4(p), expected);
            // Directions take no translation, so the position is missing from the expected value.
            ExpectNear(trs.MultiplyVector(p), q * Vector3::Scale(pose.scale, p));
            Vector4 h = trs * Vector4(p.x, p.y, p.z, 1);
            ExpectNear(Vector3(h.x, h.y, h.z), expected);
        }
        // A rotation has determinant 1 and translation adds nothing, so the scales alone count: 2
        // * 0.5 * 3 = 3 for the third pose and -0.4 for the mirrored one.
        EXPECT_NEAR(trs.determinant(), pose.scale.x * pose.scale.y * pose.scale.z, 1e-4f);
    }
}

TEST(Matrix4x4, InverseUndoesTheMatrix) {
    for (const Pose& pose : poses) {
        Matrix4x4 trs = Matrix4x4::TRS(pose.position, Quaternion::Euler(pose.euler), pose.scale);
        ExpectNear(trs * trs.inverse(), Matrix4x4::identity, 1e-4f);
        ExpectNear(trs.inverse() * trs, Matrix4x4::identity, 1e-4f);
    }
    // A general (projective) matrix too.
    Matrix4x4 general = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100) *
                        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    // The bottom row of a perspective matrix is not (0, 0, 0, 1), so a shortcut that inverts only
    // rotation, scale and translation would fail here.
    ExpectNear(general * general.inverse(), Matrix4x4::identity, 1e-4f);
    // A scale of 0 on y flattens space and cannot be undone; the result is the zero matrix, with
    // no infinities or NaN from dividing by the determinant.
    ExpectNear(Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {1, 0, 1}).inverse(),
               Matrix4x4::zero, 0);
    // A default-constructed matrix is the identity, not zero.
    ExpectNear(Matrix4x4() * Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {2, 2, 2}),
               Matrix4x4::TRS({1, 2, 3}, Quaternion::identity, {2, 2, 2}), 0);
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 50;
    Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    float tanHalf = std::tan(fov / 2 * Mathf::Deg2Rad);
    // View space looks down -z: near plane to -1, far plane to +1.
    ExpectNear(p.MultiplyPoint({0, 0, -zNear}), {0, 0, -1});
    ExpectNear(p.MultiplyPoint({0, 0, -zFar}), {0, 0, 1}, 1e-3f);
    // At depth 10 the visible half height is 10 * tan(30°), about 5.77, and the half width twice
    // that. Such a point lands on the edge of the screen after the divide by w. Depth is not
    // linear in distance, so the expected z is taken from the axis.
    float d = 10;
    ExpectNear(p.MultiplyPoint({d * tanHalf * aspect, -d * tanHalf, -d}),
               {1, -1, p.MultiplyPoint({0, 0, -d}).z});

    // A camera at (0, 0, -10) in the world looking along +z sees the origin straight ahead.
    Matrix4x4 cameraWorld = Matrix4x4::TRS({0, 0, -10}, Quaternion::identity, Vector3::one);
    // The inverse runs first and puts the origin at z = +10; the flip then makes it -10, in front
    // of a view that looks down -z.
    Matrix4x4 view = Matrix4x4::TRS(Vector3::zero, Quaternion::identity, {1, 1, -1}) *
                     cameraWorld.inverse();
    ExpectNear(view.MultiplyPoint(Vector3::zero), {0, 0, -10});
    Vector3 clip = (p * view).MultiplyPoint({1, 0, 0});
    EXPECT_GT(clip.x, 0);  // world right stays right on screen
    EXPECT_GT(clip.z, -1);
    EXPECT_LT(clip.z, 1);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube) {
    Matrix4x4 o = Matrix4x4::Ortho(-4, 2, -1, 3, 1, 11);
    ExpectNear(o.MultiplyPoint({-4, -1, -1}), {-1, -1, -1});
    ExpectNear(o.MultiplyPoint({2, 3, -11}), {1, 1, 1});
    // The middle of the box: x = (-4 + 2) / 2, y = (-1 + 3) / 2, and z = -(1 + 11) / 2 = -6.
    ExpectNear(o.MultiplyPoint({-1, 1, -6}), {0, 0, 0});
}

TEST(Matrix4x4, DegenerateProjectionsLogAndGiveZero) {
    LogCapture log;
    // The four calls have zero depth, zero field of view, zero aspect and zero width, which would
    // be divisors in the projection formulas. One error is expected from each.
    ExpectNear(Matrix4x4::Perspective(60, 1, 5, 5), Matrix4x4::zero, 0);
    ExpectNear(Matrix4x4::Perspective(0, 1, 1, 5), Matrix4x4::zero, 0);
    ExpectNear(Matrix4x4::Perspective(60, 0, 1, 5), Matrix4x4::zero, 0);
    ExpectNear(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), Matrix4x4::zero, 0);
    EXPECT_EQ(log.errors.size(), 4u);
}
