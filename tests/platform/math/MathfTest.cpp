/*
 * Pins the scalar helpers to tables of inputs and worked results, with most of the rows at the
 * edges: halves, infinities, NaN, half turns, integer limits and empty lists. Exact comparison is
 * used where the result has to be one certain float, and a tolerance where rounding may differ.
 * Noise is tested by its properties rather than by stored samples, and smoothing by running it
 * over many frames while its velocity is carried from call to call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "platform/math/Mathf.h"

TEST(Mathf, SignOfZeroIsOne) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive here; reading the sign bit
    // would give -1.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(2.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

TEST(Mathf, RoundHalvesToEven) {
    // A half goes to the even neighbour: 2.5 to 2, but 3.5 to 4. 0.49999997f is the float just
    // below a half; adding 0.5 to it rounds up to 1 in float arithmetic, so rounding by floor(x +
    // 0.5) would fail that row.
    struct Case {
        float in, out;
    } cases[] = {
        {0.5f, 0},   {1.5f, 2},   {2.5f, 2},     {3.5f, 4},    {-0.5f, 0},  {-1.5f, -2},
        {-2.5f, -2}, {2.4f, 2},   {2.6f, 3},     {-2.6f, -3},  {0.49999997f, 0},
        {8388607.5f, 8388608}, {16777216.0f, 16777216}, {0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
}

TEST(Mathf, IntegerConversionsRoundTheirWayAndSaturate) {
    // Casting an out-of-range float to int is undefined in C++, so 3e9 has to stop at INT_MAX and
    // -3e9 at INT_MIN. NaN fails ordered comparisons and needs a result of its own, 0.
    struct Case {
        float in;
        int floor, ceil, round;
    } cases[] = {
        {-0.5f, -1, 0, 0},
        {1.2f, 1, 2, 1},
        {-1.2f, -2, -1, -1},
        {3e9f, INT_MAX, INT_MAX, INT_MAX},
        {-3e9f, INT_MIN, INT_MIN, INT_MIN},
        {-2147483648.0f, INT_MIN, INT_MIN, INT_MIN},
        {std::numeric_limits<float>::infinity(), INT_MAX, INT_MAX, INT_MAX},
        {std::numeric_limits<float>::quiet_NaN(), 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
    }
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    struct Case {
        float t, clamped, unclamped;
    } cases[] = {{-1, 10, 0}, {0, 10, 10}, {0.25f, 12.5f, 12.5f}, {1, 20, 20}, {2, 20, 30}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, c.t), c.clamped) << c.t;
        EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, c.t), c.unclamped) << c.t;
    }
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // (30 - 20) / (10 - 20) = -1, which clamps to 0: the ends may be given in falling order.
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 30), 0.0f);
    // Equal ends would divide by zero; the answer is 0 even though 7 lies beyond them.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
    // t * t * (3 - 2t) at 0.25 is 0.0625 * 2.5 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
}

TEST(Mathf, AnglesWrapTheShortWay) {
    // The result lies above -180 and up to 180 inclusive, so a half turn comes out as +180
    // whichever way it is asked. From 0 to 181 it is shorter to go back, hence -179.
    struct Delta {
        float current, target, delta;
    } deltas[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180},
        {0, 540, 180},  {720, 30, 30}, {-90, 90, 180}, {0, 181, -179},
    };
    for (const auto& d : deltas)
        EXPECT_NEAR(Mathf::DeltaAngle(d.current, d.target), d.delta, 1e-4f)
            << d.current << " -> " << d.target;
    // Half of the 20 degree turn is added to 350, and the sum is not wrapped back to 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2), -10, 1e-4f);  // t clamped to 1
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The allowed step of 30 exceeds the 20 degrees left, so the target comes back as given, 10
    // and not 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowards(0, 10, 3), 3, 0);
    EXPECT_NEAR(Mathf::MoveTowards(0, 10, 30), 10, 0);
    // A negative step moves away from the target.
    EXPECT_NEAR(Mathf::MoveTowards(0, 10, -1), -1, 0);
}

TEST(Mathf, SailingAngleWrapsKeepTheirEnds) {
    // Both ends of the range are kept: 360 stays 360 and -180 stays -180. Whole turns end on the
    // side they come from, so 720 gives 360 but -360 gives 0, and likewise 540 gives 180 but -540
    // gives -180.
    struct Wrap {
        float angle, to360, to180;
    } wraps[] = {
        {0, 0, 0},          {-10, 350, -10},     {370, 10, 10},      {360, 360, 0},
        {-360, 0, 0},       {720, 360, 0},       {725, 5, 5},        {-725, 355, -5},
        {180, 180, 180},    {-180, 180, -180},   {190, 190, -170},   {-190, 170, 170},
        {540, 180, 180},    {-540, 180, -180},   {359, 359, -1},     {1e7f, 280, -80},
    };
    for (const auto& w : wraps) {
        EXPECT_NEAR(Mathf::NormalizeAngle(w.angle), w.to360, 1e-3f) << w.angle;
        EXPECT_NEAR(Mathf::NormalizeAngle180(w.angle), w.to180, 1e-3f) << w.angle;
    }
    // Values the loop could never wrap come back as they are, and it ends.
    EXPECT_EQ(Mathf::NormalizeAngle(Mathf::Infinity), Mathf::Infinity);
    EXPECT_TRUE(std::isnan(Mathf::NormalizeAngle180(std::nanf(""))));
    // Floats of this size lie 256 apart, so a single turn of 360 cannot be added exactly. Only the
    // range is asked for here.
    const float huge = Mathf::NormalizeAngle(-3e9f);
    EXPECT_TRUE(huge >= 0 && huge <= 360) << huge;
}

TEST(Mathf, AngleDifferenceIsTheSignedTurnFromBToA) {
    // The sign is opposite to DeltaAngle(a, b), and a half turn can have either sign. The rows fit
    // wrapping both angles to 0..360 before subtracting: 90 and -90 become 90 and 270, which gives
    // -180.
    struct Difference {
        float a, b, result;
    } rows[] = {
        {10, 350, 20},  {350, 10, -20}, {180, 0, 180},  {0, 180, -180}, {90, -90, -180},
        {-90, 90, 180}, {45, 45, 0},    {720, 30, -30}, {30, 720, 30},  {100, 10, 90},
        {10, 100, -90}, {0, 181, 179},  {181, 0, -179},
    };
    for (const auto& r : rows)
        EXPECT_NEAR(Mathf::AngleDifference(r.a, r.b), r.result, 1e-4f) << r.a << ", " << r.b;
}

TEST(Mathf, RepeatAndPingPong) {
    // Repeat leaves out its upper end, so t = 2 with length 2 gives 0, while PingPong reaches 2
    // there and turns back. For t = -1, PingPong folds on a period of 4: -1 becomes 3, and 2 - |3
    // - 2| = 1.
    struct Case {
        float t, length, repeat, pingPong;
    } cases[] = {
        {370, 360, 10, 350},  {-10, 360, 350, 10}, {3, 2, 1, 1},
        {5, 2, 1, 1},         {-1, 2, 1, 1},       {4, 2, 0, 0},  {2, 2, 0, 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-4f) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-4f) << c.t;
    }
}

TEST(Mathf, SmoothDampSettlesWithoutOvershoot) {
    // The velocity is passed by reference and carries the motion between calls, so it must outlive
    // the loop. 180 frames at 1/60 s are 3 seconds, ten times the smoothing time.
    float x = 0, velocity = 0;
    for (int i = 0; i < 180; ++i) {
        x = Mathf::SmoothDamp(x, 10, velocity, 0.3f, Mathf::Infinity, 1 / 60.0f);
        ASSERT_LE(x, 10.0f);
    }
    EXPECT_NEAR(x, 10, 1e-2f);
    EXPECT_NEAR(velocity, 0, 0.1f);

    // The speed limit holds over the way.
    x = 0, velocity = 0;
    for (int i = 0; i < 60; ++i) x = Mathf::SmoothDamp(x, 10, velocity, 0.3f, 2, 1 / 60.0f);
    // One second at a top speed of 2 covers at most 2 units, plus a little slack; the lower bound
    // shows that the limit does not stall the motion.
    EXPECT_LE(x, 2.05f);
    EXPECT_GT(x, 1.5f);

    // A step of no time changes nothing, even on the target.
    velocity = 3;
    // A velocity worked out as distance over time would be 0 / 0 here, so the step of zero needs
    // its own way out.
    EXPECT_EQ(Mathf::SmoothDamp(4, 4, velocity, 0.3f, Mathf::Infinity, 0), 4.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(Mathf, Approximately) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the values: half a unit is accepted at a million, while 0.00001 is
    // too much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    // Next to zero the tolerance shrinks to a few of the smallest floats. 1e-40 is tens of
    // thousands of them, so it counts as different. These checks rely on denormal floats not being
    // flushed to zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-40f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    EXPECT_EQ(Mathf::Epsilon / 2, 0.0f);  // the smallest positive float
}

TEST(Mathf, PowersOfTwo) {
    // A tie goes up: 3 lies midway between 2 and 4 and gives 4, and 6 gives 8, but 5 is nearer to
    // 4. The power after INT_MAX would be 2^31, which an int cannot hold, so the result stays at
    // 2^30.
    struct Case {
        int value, next, closest;
        bool power;
    } cases[] = {
        {-5, 1, 1, false}, {0, 1, 1, false},    {1, 1, 1, true},     {2, 2, 2, true},
        {3, 4, 4, false},  {5, 8, 4, false},    {6, 8, 8, false},    {7, 8, 8, false},
        {1000, 1024, 1024, false},              {1024, 1024, 1024, true},
        {1 << 30, 1 << 30, 1 << 30, true},      {INT_MAX, 1 << 30, 1 << 30, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.power) << c.value;
    }
}

TEST(Mathf, MinMaxOfLists) {
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 2.0f}), 3.0f);
    EXPECT_EQ(Mathf::Max({4, 9, -2}), 9);
    // An empty list has no first element to start from and gives 0.
    EXPECT_EQ(Mathf::Min(std::initializer_list<float>{}), 0.0f);
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
}

TEST(Mathf, PerlinNoiseIsHalfAtLatticePointsAndInRange) {
    // At whole coordinates the offset to the nearest lattice corner is zero and the other corners
    // have no weight, so gradient noise is 0 there, mapped to 0.5. Sampling at whole steps alone
    // would therefore show a constant.
    for (float x : {0.0f, 1.0f, -3.0f, 17.0f, 255.0f, 256.0f, 1000.0f})
        for (float y : {0.0f, 5.0f, -1.0f})
            EXPECT_EQ(Mathf::PerlinNoise(x, y), 0.5f) << x << ", " << y;
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The fractional steps cover about 27 by 18 cells and fall at changing places inside
            // them, with x on both sides of zero.
            float n = Mathf::PerlinNoise(i * 0.137f - 7.3f, j * 0.091f + 3.1f);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    }
    // Not constant: the samples spread over most of the range.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

TEST(Mathf, PerlinNoiseIsContinuousDeterministicAndPeriodic) {
    float worst = 0;
    for (int i = 0; i < 4000; ++i) {
        float x = -20 + i * 0.0101f, y = 3.3f - i * 0.0077f;
        float n = Mathf::PerlinNoise(x, y);
        worst = std::fmax(worst, std::fabs(Mathf::PerlinNoise(x + 1e-3f, y) - n));
        worst = std::fmax(worst, std::fabs(Mathf::PerlinNoise(x, y + 1e-3f) - n));
        ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
    }
    EXPECT_LT(worst, 0.01f);  // the slope stays below 10 per unit
    // Across zero and across the wrap of the lattice.
    EXPECT_NEAR(Mathf::PerlinNoise(-1e-4f, 0.5f), Mathf::PerlinNoise(1e-4f, 0.5f), 1e-3f);
    EXPECT_NEAR(Mathf::PerlinNoise(255.9999f, 0.5f), Mathf::PerlinNoise(256.0001f, 0.5f), 1e-3f);
    // The lattice repeats after 256 units on both axes, in either direction. Quarters are exact in
    // float at this size, so the two samples must match exactly.
    EXPECT_EQ(Mathf::PerlinNoise(0.25f, 0.75f), Mathf::PerlinNoise(256.25f, -255.25f));
    // Without a check, turning NaN or infinity into a lattice index would be an undefined cast.
    EXPECT_TRUE(std::isnan(Mathf::PerlinNoise(std::numeric_limits<float>::quiet_NaN(), 0)));
    EXPECT_TRUE(std::isnan(Mathf::PerlinNoise(0, Mathf::Infinity)));
}
