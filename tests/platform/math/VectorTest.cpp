/*
 * Checks the arithmetic of Vector3, and the matching parts of Vector2 and Vector4, against values
 * worked out by hand. Most of the weight is on the edges: vectors too short to have a direction,
 * interpolation outside 0..1, steps past the target, and indices out of range. Vector equality is
 * itself approximate, so tests that need closer or looser limits compare components instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/LogCapture.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

// The cases place the threshold between a length of about 8.7e-6, for three components of 5e-6,
// and 2e-5. At the other end, the square of 1e30 does not fit in a float, so a length computed
// wholly in float would overflow and the result would not be a unit vector.
TEST(Vector3, NormalizeGivesZeroBelowTheThresholdAndUnitAbove) {
    struct Case {
        Vector3 v;
        bool zero;
    } cases[] = {
        {{0, 0, 0}, true},          {{1e-6f, 0, 0}, true},  {{5e-6f, 5e-6f, 5e-6f}, true},
        {{2e-5f, 0, 0}, false},     {{0, -3, 4}, false},    {{1e30f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        Vector3 n = c.v.normalized();
        Vector3 m = c.v;
        m.Normalize();
        EXPECT_EQ(n.x, m.x);
        if (c.zero) {
            EXPECT_EQ(n.sqrMagnitude(), 0.0f) << c.v.x;
        } else {
            EXPECT_NEAR(n.magnitude(), 1.0f, 1e-6f) << c.v.x;
            // The dot product with the unit vector equals the length only if the direction was
            // kept. The tolerance grows with the length, since a fixed one would mean nothing at
            // 1e30.
            EXPECT_NEAR(Vector3::Dot(n, c.v), c.v.magnitude(), c.v.magnitude() * 1e-6f);
        }
    }
    EXPECT_EQ(Vector2(1e-6f, 0).normalized().sqrMagnitude(), 0.0f);
    EXPECT_NEAR(Vector2(3, 4).normalized().y, 0.8f, 1e-6f);
}

// The last pair is at right angles, yet 0 is expected: its lengths multiply to 1e-18, too small to
// give a direction.
TEST(Vector3, AngleIsUnsignedAndZeroForAZeroVector) {
    struct Case {
        Vector3 from, to;
        float degrees;
    } cases[] = {
        {Vector3::forward, Vector3::right, 90},     {Vector3::forward, Vector3::back, 180},
        {Vector3::up, Vector3(0, 5, 0), 0},         {Vector3(1, 0, 1), Vector3::right, 45},
        {Vector3::zero, Vector3::right, 0},         {Vector3::right, Vector3::zero, 0},
        {Vector3(1e-9f, 0, 0), Vector3(0, 1e-9f, 0), 0},  // product of lengths < 1e-15
    };
    for (const auto& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 1e-3f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero, Vector2::up), 0.0f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up, Vector2::left), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up, Vector2(0, -2)), 180.0f, 1e-4f);
}

TEST(Vector3, SignedAngleFollowsTheAxis) {
    // Forward onto right is a positive turn about up (clockwise seen from above).
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90, 1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::left, Vector3::up), -90, 1e-4f);
    // Turning the axis over flips the sign, though the two vectors are the same.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::down), -90,
                1e-4f);
}

// Operand order matters: swapping the two would negate each result.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

// With b - a = (2, 4, -4), t = -1 gives (-1, -2, 7) unclamped, and t = 2 gives (5, 10, -5).
// Clamped, they stop at a and b.
TEST(Vector3, LerpClampsTAndLerpUnclampedDoesNot) {
    Vector3 a(1, 2, 3), b(3, 6, -1);
    struct Case {
        float t;
        Vector3 clamped, unclamped;
    } cases[] = {
        {-1, a, {-1, -2, 7}}, {0, a, a},          {0.5f, {2, 4, 1}, {2, 4, 1}},
        {1, b, b},            {2, b, {5, 10, -5}},
    };
    for (const auto& c : cases) {
        ExpectNear(Vector3::Lerp(a, b, c.t), c.clamped);
        ExpectNear(Vector3::LerpUnclamped(a, b, c.t), c.unclamped);
        // The narrower and wider vectors must clamp t in the same way.
        Vector2 a2(a), b2(b);
        Vector2 l2 = Vector2::Lerp(a2, b2, c.t);
        EXPECT_NEAR(l2.x, c.clamped.x, 1e-5f);
        EXPECT_NEAR(l2.y, c.clamped.y, 1e-5f);
        Vector4 l4 = Vector4::Lerp(Vector4(a), Vector4(b), c.t);
        EXPECT_NEAR(l4.z, c.clamped.z, 1e-5f);
    }
}

TEST(Vector3, MoveTowardsStopsAtTheTargetAndMovesAwayForANegativeStep) {
    Vector3 from(0, 0, 0), to(0, 0, 10);
    ExpectNear(Vector3::MoveTowards(from, to, 3), {0, 0, 3});
    ExpectNear(Vector3::MoveTowards(from, to, 30), to);
    ExpectNear(Vector3::MoveTowards(from, to, -2), {0, 0, -2});
    // Already at the target there is no direction to move away in, so even a negative step stays
    // put.
    ExpectNear(Vector3::MoveTowards(to, to, -2), to);
    // The distance is 5, so a step of 2.5 goes half way.
    Vector2 m = Vector2::MoveTowards(Vector2::zero, Vector2(3, 4), 2.5f);
    EXPECT_NEAR(m.x, 1.5f, 1e-6f);
    EXPECT_NEAR(m.y, 2.0f, 1e-6f);
}

TEST(Vector3, ProjectionsReflectionAndClamp) {
    Vector3 v(3, 4, 5);
    // The vector projected onto need not have unit length: 8 / 4 = 2 times (0, 2, 0) gives (0, 4,
    // 0).
    ExpectNear(Vector3::Project(v, Vector3(0, 2, 0)), {0, 4, 0});
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3(0, 2, 0)), {3, 0, 5});
    // Without a direction nothing is projected, and the plane form then returns the vector
    // unchanged instead of dividing by zero.
    ExpectNear(Vector3::Project(v, Vector3::zero), Vector3::zero);
    ExpectNear(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    ExpectNear(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), {1, 1, 0});
    ExpectNear(Vector3::ClampMagnitude(Vector3(0, 0, 10), 2), {0, 0, 2});
    // Clamping only shortens: a length of 1 under the limit of 2 is kept.
    ExpectNear(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), {0, 1, 0});
    ExpectNear(Vector3::Scale(v, Vector3(2, 0, -1)), {6, 0, -5});
    ExpectNear(Vector3::Min(v, Vector3(4, 0, 6)), {3, 0, 5});
    ExpectNear(Vector3::Max(v, Vector3(4, 0, 6)), {4, 4, 6});
    EXPECT_NEAR(Vector3::Distance(Vector3::zero, v), std::sqrt(50.0f), 1e-5f);
}

// The limit applies to the squared difference and lies between the two values noted below, so
// EXPECT_EQ on whole vectors is no exact comparison either.
TEST(Vector3, EqualityIsApproximate) {
    Vector3 a(1, 2, 3);
    EXPECT_TRUE(a == Vector3(1, 2, 3 + 5e-6f));   // squared difference 2.5e-11
    EXPECT_FALSE(a == Vector3(1, 2, 3 + 2e-5f));  // 4e-10
    EXPECT_TRUE(a != Vector3(1, 2, 3.1f));
    EXPECT_TRUE(Vector2(1, 2) == Vector2(1, 2 + 5e-6f));
    EXPECT_FALSE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.001f));
}

TEST(Vector3, ConversionsWidenWithZerosAndNarrowOnlyWhenAsked) {
    // Initialising with = compiles only while the widening conversion is implicit; narrowing is
    // written as a cast because it drops a component.
    Vector3 v = Vector2(1, 2);
    EXPECT_EQ(v.z, 0.0f);
    Vector2 back = static_cast<Vector2>(Vector3(4, 5, 6));
    EXPECT_EQ(back.x, 4.0f);
    EXPECT_EQ(back.y, 5.0f);
    Vector4 w = Vector3(1, 2, 3);
    EXPECT_EQ(w.w, 0.0f);
    EXPECT_EQ(static_cast<Vector3>(Vector4(7, 8, 9, 1)).z, 9.0f);
    // A Vector2 added to a Vector3 widens, it does not drop z.
    Vector3 sum = Vector3(0, 0, 5) + Vector2(1, 1);
    EXPECT_EQ(sum.z, 5.0f);
    EXPECT_NEAR(Vector4(1, 2, 2, 4).magnitude(), 5.0f, 1e-6f);
    EXPECT_EQ(Vector4::Dot(Vector4::one, Vector4(1, 2, 3, 4)), 10.0f);
}

TEST(Vector3, IndexReadsAndWritesComponentsAndLogsOutOfRange) {
    Vector3 v(1, 2, 3);
    v[2] = 9;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v.z, 9.0f);
    Vector2 u(4, 5);
    EXPECT_EQ(u[1], 5.0f);
    // Capturing has to start before the bad reads, as the count below expects one error from each
    // of the three. Each read still yields the x component, whether the index is too high or
    // negative.
    LogCapture log;
    EXPECT_EQ(v[3], 1.0f);
    EXPECT_EQ(v[-1], 1.0f);
    EXPECT_EQ(u[2], 4.0f);
    EXPECT_EQ(log.errors.size(), 3u);
}
