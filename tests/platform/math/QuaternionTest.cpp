/*
 * Pins the rotation conventions: which way positive angles turn, the order in which Euler angles
 * act, and that a product applies its right factor first. Since q and -q are the same rotation and
 * several angle triples can describe it, results are mostly compared by what they do to vectors,
 * by the angle between them, or round the circle, rather than component by component. Much of the
 * rest is about inputs where the usual formulas break down: pitch at straight up or down, parallel
 * or opposite vectors, zero axes and zero quaternions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Angles compared round the circle: 359.9999 is near 0.
void ExpectAnglesNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(Mathf::DeltaAngle(actual.x, expected.x), 0, tolerance) << "pitch " << actual.x;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.y, expected.y), 0, tolerance) << "yaw " << actual.y;
    EXPECT_NEAR(Mathf::DeltaAngle(actual.z, expected.z), 0, tolerance) << "roll " << actual.z;
}

// False for NaN as well as infinity, so it catches a failed normalisation that a comparison might
// not explain.
bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// The dot product of a quaternion with itself is its squared length.
float Length(const Quaternion& q) { return std::sqrt(Quaternion::Dot(q, q)); }

// The same rotation: both turn the three axes alike.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b, float tolerance = 1e-4f) {
    // Turned axes are compared instead of components because q and -q have opposite components.
    // Three axes are used because one alone would miss a twist about itself.
    for (const Vector3& axis : {Vector3::forward, Vector3::up, Vector3::right})
        ExpectNear(a * axis, b * axis, tolerance);
}

// Shared by the composition and mirroring tests: angles beyond a full turn, negative ones, pitch
// past 90, and pitch at exactly 90 and -90, where yaw and roll turn about the same line.
const Vector3 eulerSamples[] = {
    {0, 0, 0},     {30, 45, 60},   {-30, 0, 0},    {0, -90, 0},   {0, 450, 0},
    {10, 370, -20}, {89, 10, 20},  {90, 30, 0},    {90, 30, 20},  {-90, 30, 20},
    {100, 0, 0},   {180, 0, 0},    {45, 735, 359.5f}, {-45, -135, 170}, {271, 1, 2},
};

}  // namespace

TEST(Quaternion, YawTurnsForwardTowardsRightAndPitchTurnsItDown) {
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::right, Vector3::back);
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
    // Positive roll turns up towards left.
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::up, Vector3::left);
    ExpectNear(Quaternion::AngleAxis(90, Vector3::up) * Vector3::forward, Vector3::right);
}

TEST(Quaternion, EulerAppliesRollThenPitchThenYaw) {
    for (const Vector3& e : eulerSamples) {
        // The rightmost factor acts first, so this rolls about forward, then pitches about right,
        // then yaws about up, with all three axes fixed in the parent space.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) *
                              Quaternion::AngleAxis(e.x, Vector3::right) *
                              Quaternion::AngleAxis(e.z, Vector3::forward);
        EXPECT_TRUE(Quaternion::Euler(e) == composed) << e.x << " " << e.y << " " << e.z;
        EXPECT_NEAR(Length(Quaternion::Euler(e)), 1.0f, 1e-6f);
    }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    // Angles come back in a standard form: 370 - 360 = 10 and -20 + 360 = 340. A pitch of 100
    // reads as 180 - 100 = 80, with half a turn added to yaw and roll.
    struct Case {
        Vector3 in, out;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},          {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},      {{0, -90, 0}, {0, 270, 0}},
        {{0, 450, 0}, {0, 90, 0}},       {{10, 370, -20}, {10, 10, 340}},
        {{89, 10, 20}, {89, 10, 20}},    {{45, 735, 359.5f}, {45, 15, 359.5f}},
        {{-45, -135, 170}, {315, 225, 170}},
        // Beyond straight up or down the pitch folds back and yaw and roll turn half round.
        {{100, 0, 0}, {80, 180, 180}},   {{180, 0, 0}, {0, 180, 180}},
        // Straight up or down: the roll goes into the yaw (yaw - roll at +90, + at -90).
        {{90, 30, 0}, {90, 30, 0}},      {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},   {{270, 0, 0}, {270, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << ", " << c.in.y << ", " << c.in.z);
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.eulerAngles();
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            // The upper end is excluded strictly. A tiny negative angle plus 360 rounds to exactly
            // 360 in float, so wrapping by adding a turn alone is not enough.
            EXPECT_LT(a, 360.0f);
        }
        ExpectAnglesNear(e, c.out, 0.01f);
        // The angles need not match the input, but the rotation rebuilt from them must.
        ExpectSameRotation(Quaternion::Euler(e), q);
    }
}

TEST(Quaternion, EulerAnglesReadBackIsStableNearTheLock) {
    // Just off straight up, the three angles still rebuild the same rotation.
    for (float pitch : {89.9f, 89.99f, 89.999f, 89.9999f, 90.0f, -89.999f, -89.9999f}) {
        for (const Vector3& e : {Vector3(pitch, 40, 25), Vector3(pitch, -170, 95)}) {
            Quaternion q = Quaternion::Euler(e);
            // Only the rotation is compared: close to the lock, a small rounding error can move a
            // large share of the turn between yaw and roll while the rotation barely changes.
            ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q, 2e-4f);
        }
    }
}

TEST(Quaternion, MirroringAcrossXIsNegatingYawAndRoll) {
    // A pose mirrored across the x = 0 plane: position (-x, y, z), Euler angles
    // (pitch, -yaw, -roll). Every direction of the pose mirrors with it.
    auto mirror = [](Vector3 v) { return Vector3(-v.x, v.y, v.z); };
    for (const Vector3& e : eulerSamples) {
        SCOPED_TRACE(testing::Message() << e.x << ", " << e.y << ", " << e.z);
        Quaternion q = Quaternion::Euler(e);
        Vector3 read = q.eulerAngles();
        // Uses the angles read back rather than the input, so the rule must also hold for the
        // standard form, including pitches that were folded and angles wrapped to 0..360.
        Quaternion mirrored = Quaternion::Euler(read.x, -read.y, -read.z);
        // A mirrored rotation is mirror, turn, mirror again, so the vector has to be mirrored
        // before q acts on it too. Forward, checked once more below, has no x part, and its inner
        // mirror drops out.
        for (const Vector3& v : {Vector3::forward, Vector3::up, Vector3::right,
                                 Vector3(0.3f, -0.5f, 0.8f)})
            ExpectNear(mirrored * v, mirror(q * mirror(v)), 1e-4f);
        ExpectNear(mirrored * Vector3::forward, mirror(q * Vector3::forward), 1e-4f);
        Vector3 m = mirrored.eulerAngles();
        // Negating yaw and roll a second time must lead back to the start.
        ExpectSameRotation(Quaternion::Euler(m.x, -m.y, -m.z), q);
    }
}

TEST(Quaternion, LookRotationTurnsForwardOntoTheDirectionKeepingUp) {
    struct Case {
        Vector3 forward, up;
    } cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},  {{0, 0, -3}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}}, {{1, 0, 0}, {0, 0, 1}},  {{0.2f, -0.9f, 0.1f}, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // The length of the direction does not matter: (0, 0, -3) looks the same way as (0, 0,
        // -1).
        ExpectNear(q * Vector3::forward, c.forward.normalized());
        Vector3 up = q * Vector3::up;
        // The cross product is normal to the plane of forward and the wanted up, so a zero dot
        // product puts the turned up in that plane. The next check picks the half nearer the
        // wanted up; without it an upside-down result would pass.
        EXPECT_NEAR(Vector3::Dot(up, Vector3::Cross(c.forward, c.up)), 0, 1e-5f);
        EXPECT_GT(Vector3::Dot(up, c.up), 0);
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right) == Quaternion::Euler(0, 90, 0));
}

TEST(Quaternion, LookRotationDegenerateCasesGiveNoNaN) {
    struct Case {
        Vector3 forward, up, expectedForward;
    } cases[] = {
        {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}},        // along up: shortest arc from +z
        {{0, -2, 0}, {0, 1, 0}, {0, -1, 0}},
        {{0, 0, -1}, {0, 0, 1}, {0, 0, -1}},      // opposite to up
        {{1, 0, 0}, {0, 0, 0}, {1, 0, 0}},        // no up at all
        {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}},        // no direction: identity
        {{1e-7f, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    };
    for (const auto& c : cases) {
        // With forward along up, or a zero vector, the cross product that gives the side axis is
        // zero, and normalising it would be 0 / 0. These rows need fallbacks that still return a
        // unit quaternion. A length of 1e-7 is treated as no direction.
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ASSERT_TRUE(IsFinite(q));
        EXPECT_NEAR(Length(q), 1.0f, 1e-6f);
        ExpectNear(q * Vector3::forward, c.expectedForward);
    }
    // Looking straight up is the shortest arc: a pitch of -90, the top of the head back.
    ExpectAnglesNear(Quaternion::LookRotation(Vector3::up).eulerAngles(), {270, 0, 0}, 1e-3f);
}

TEST(Quaternion, FromToRotationTakesTheShortestArc) {
    // The last three rows are opposite pairs. Their cross product is zero and gives no axis, so
    // some perpendicular one has to be chosen.
    struct Case {
        Vector3 from, to;
    } cases[] = {
        {{0, 0, 1}, {1, 0, 0}}, {{1, 2, 3}, {-3, 0, 1}}, {{0, 0, 1}, {0, 0, 1}},
        {{0, 0, 1}, {0, 0, -1}}, {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {-5, 0, 0}},
    };
    for (const auto& c : cases) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ASSERT_TRUE(IsFinite(q));
        ExpectNear(q * c.from.normalized(), c.to.normalized());
        // The turn may be no larger than the angle between the vectors, which rules out an added
        // twist about the target. The tolerance is wide because the arc cosine loses precision
        // near 0 and 180 degrees.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(c.from, c.to),
                    1e-2f);
    }
    // Forward onto back is a plain half turn about up.
    ExpectNear(Quaternion::FromToRotation(Vector3::forward, Vector3::back) * Vector3::up,
               Vector3::up);
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up) == Quaternion::identity);
}

TEST(Quaternion, LerpAndSlerpClampTAndTakeTheShortWay) {
    Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 100, 0);
    // The same rotation as b with the opposite sign. A blend that does not flip it would go the
    // long way round, 270 degrees instead of 90.
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    // Both functions have the same signature, so one loop over their pointers holds them to the
    // same rules.
    for (auto blend : {&Quaternion::Lerp, &Quaternion::Slerp}) {
        EXPECT_TRUE(blend(a, b, -1) == a);
        EXPECT_TRUE(blend(a, b, 0) == a);
        EXPECT_TRUE(blend(a, b, 1) == b);
        EXPECT_TRUE(blend(a, b, 3) == b);
        EXPECT_TRUE(blend(a, negatedB, 0.5f) == blend(a, b, 0.5f));
        // A blend of components alone is shorter than 1 between its ends and would scale the
        // vectors it turns; it has to be normalised.
        EXPECT_NEAR(Length(blend(a, negatedB, 0.3f)), 1.0f, 1e-6f);
    }
    // Slerp moves at constant angular speed; the normalised linear blend meets it halfway.
    ExpectAnglesNear(Quaternion::Slerp(a, b, 0.25f).eulerAngles(), {0, 32.5f, 0}, 1e-3f);
    // Halfway, symmetry gives 10 + 90 / 2 = 55 for both blends. At a quarter of the way only Slerp
    // is held to the even share, 32.5.
    ExpectAnglesNear(Quaternion::Lerp(a, b, 0.5f).eulerAngles(), {0, 55, 0}, 1e-3f);
    // Unclamped, the blend goes on past b (not quite at constant speed).
    ExpectAnglesNear(Quaternion::LerpUnclamped(a, Quaternion::Euler(0, 20, 0), 2).eulerAngles(),
                     {0, 30, 0}, 0.2f);
}

TEST(Quaternion, AngleRotateTowardsAndEquality) {
    Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90, 1e-3f);
    // Exactly 0 is expected, although a dot product a rounding error below 1 would give a small
    // angle through the arc cosine.
    EXPECT_EQ(Quaternion::Angle(b, b), 0.0f);
    Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(b == negatedB);
    EXPECT_EQ(Quaternion::Angle(b, negatedB), 0.0f);
    // Equality has some slack but must tell half a degree apart. The dot product there is
    // cos(0.25°), about 0.99999, so the limit has to lie closer to 1 than that.
    EXPECT_FALSE(a == Quaternion::Euler(0, 0.5f, 0));

    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30)), 30, 1e-3f);
    EXPECT_TRUE(Quaternion::RotateTowards(a, b, 100) == b);
    // A negative step turns away from the target: 90 + 20 = 110.
    EXPECT_NEAR(Quaternion::Angle(b, Quaternion::RotateTowards(a, b, -20)), 110, 1e-3f);
}

TEST(Quaternion, AngleAxisToAngleAxisAndInverse) {
    Vector3 axis = Vector3(1, 2, -2).normalized();
    // The axis is passed with length 3 and must be normalised inside, or q would not be a unit
    // quaternion.
    Quaternion q = Quaternion::AngleAxis(70, axis * 3);
    float angle;
    Vector3 back;
    q.ToAngleAxis(angle, back);
    EXPECT_NEAR(angle, 70, 1e-3f);
    ExpectNear(back, axis);
    // Without a turn there is no axis to recover; right is the agreed answer, paired with an angle
    // of 0.
    Quaternion::identity.ToAngleAxis(angle, back);
    EXPECT_EQ(angle, 0.0f);
    ExpectNear(back, Vector3::right);
    EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::zero) == Quaternion::identity);

    Vector3 p(3, -1, 2);
    EXPECT_TRUE(q * Quaternion::Inverse(q) == Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * p), p);
    Quaternion r = Quaternion::Euler(20, -50, 10);
    ExpectNear((q * r) * p, q * (r * p));  // a * b applies b first
    // Length 5, so the parts become 0.6 and 0.8. The zero quaternion on the next line has no
    // length to divide by and becomes the identity.
    EXPECT_NEAR(Length(Quaternion{0, 0, 3, 4}.normalized()), 1.0f, 1e-6f);
    EXPECT_TRUE((Quaternion{0, 0, 0, 0}.normalized() == Quaternion::identity));
    EXPECT_TRUE(Quaternion() == Quaternion::identity);
}
