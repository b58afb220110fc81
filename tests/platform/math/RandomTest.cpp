/*
 * Exercises a random generator whose single state is shared by all callers, so the order and
 * number of draws decide what comes next. Tests seed or set that state first, then compare whole
 * sequences, the state after a call, or statistics over many draws. Fixed seeds make the
 * statistical checks repeatable. For the ends of the ranges, states are built by hand so that the
 * next raw draw is the lowest or highest 32-bit number.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <vector>

#include "support/LogCapture.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Random.h"

namespace {

// A mixed run of calls, as game code makes them.
std::vector<float> Sequence(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) {
        // Whole numbers below 1000 are exact in float, so sequences can be compared for equality.
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::value());
        out.push_back(Random::insideUnitSphere().x);
        out.push_back(Random::rotation().w);
    }
    return out;
}

// A state whose next raw draw is `draw`: with s0 = 0 the xorshift128 step gives
// s3 ^ (s3 >> 19), which x = draw ^ (draw >> 19) turns back into draw.
Random::State StateDrawingNext(std::uint32_t draw) { return {0, 1, 2, draw ^ (draw >> 19)}; }

// Restores the generator's state after each test so tests do not lean on each other.
class RandomTest : public testing::Test {
protected:
    void SetUp() override { saved_ = Random::GetState(); }
    // TearDown runs even after a fatal assertion in the test body, so a failed test does not pass
    // its seed on to the next.
    void TearDown() override { Random::SetState(saved_); }

private:
    Random::State saved_{};
};

}  // namespace

TEST_F(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random::InitState(42);
    auto first = Sequence(50);
    Random::InitState(42);
    EXPECT_EQ(Sequence(50), first);
    Random::InitState(43);
    EXPECT_NE(Sequence(50), first);
    Random::InitState(0);
    auto zero = Sequence(5);
    Random::InitState(-1);
    EXPECT_NE(Sequence(5), zero);
}

TEST_F(RandomTest, SavedStateReproducesTheContinuation) {
    Random::InitState(7);
    // Moves past the seeded start, so the saved state is one from the middle of a run that no seed
    // call would restore.
    Sequence(3);
    Random::State saved = Random::GetState();
    auto continuation = Sequence(20);
    Random::InitState(99);  // a seeded block in between
    Sequence(4);
    Random::SetState(saved);
    EXPECT_EQ(Random::GetState(), saved);
    EXPECT_EQ(Sequence(20), continuation);
}

TEST_F(RandomTest, SingleDrawCallsEachTakeOneDraw) {
    Random::InitState(5);
    // The reference: the state after seed 5 and one draw.
    Random::value();
    Random::State afterOne = Random::GetState();
    auto advanceOnce = [](auto call) {
        Random::InitState(5);
        call();
        return Random::GetState();
    };
    EXPECT_EQ(advanceOnce([] { Random::Range(0, 10); }), afterOne);
    // An empty range leaves nothing to choose but still uses up a draw. Otherwise the numbers that
    // follow would depend on the bounds passed earlier.
    EXPECT_EQ(advanceOnce([] { Random::Range(3, 3); }), afterOne);
    EXPECT_EQ(advanceOnce([] { Random::Range(10, 0); }), afterOne);
    EXPECT_EQ(advanceOnce([] { Random::Range(1.0f, 2.0f); }), afterOne);
}

TEST_F(RandomTest, ExtremeDrawsReachTheInclusiveEndsOnly) {
    const std::uint32_t lowest = 0, highest = 0xFFFFFFFFu;
    struct Case {
        std::uint32_t draw;
        float value, floatRange, reversedFloatRange;
        int intRange, reversedIntRange;
    } cases[] = {
        {lowest, 0, 2, 5, 0, 10},
        {highest, 1, 5, 2, 9, 1},
    };
    for (const auto& c : cases) {
        // Set again before each call, since a draw moves the state on.
        Random::SetState(StateDrawingNext(c.draw));
        EXPECT_EQ(Random::value(), c.value);
        Random::SetState(StateDrawingNext(c.draw));
        EXPECT_EQ(Random::Range(2.0f, 5.0f), c.floatRange);
        Random::SetState(StateDrawingNext(c.draw));
        EXPECT_EQ(Random::Range(5.0f, 2.0f), c.reversedFloatRange);
        Random::SetState(StateDrawingNext(c.draw));
        // The highest draw must give 9. Scaling does so, as 4294967295 * 10 / 2^32 is just under
        // 10, whereas a remainder would give 4294967295 % 10 = 5.
        EXPECT_EQ(Random::Range(0, 10), c.intRange);  // max excluded
        Random::SetState(StateDrawingNext(c.draw));
        // Reversed bounds count down from the first argument: the lowest draw gives 10, the
        // highest 1, and 0 is left out.
        EXPECT_EQ(Random::Range(10, 0), c.reversedIntRange);  // (max, min]
    }
    Random::SetState(StateDrawingNext(highest));
    // The span is 2^32 - 1, too large for int; subtracting the bounds as ints would overflow,
    // which is undefined.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
    Random::SetState(StateDrawingNext(lowest));
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MIN);
}

TEST_F(RandomTest, IntegerRangeBoundsOverManyDraws) {
    struct Case {
        int min, max, lowest, highest;
    } cases[] = {
        {0, 10, 0, 9}, {-3, 3, -3, 2}, {0, 1, 0, 0}, {5, 5, 5, 5}, {10, 0, 1, 10}, {-2, -6, -5, -2},
    };
    Random::InitState(1234);
    for (const auto& c : cases) {
        std::map<int, int> seen;
        // The widest row has ten values, so 5000 draws all but surely hit them all. The map keeps
        // its keys sorted: its first and last are the extremes, and its size shows that no value
        // in between is missing.
        for (int i = 0; i < 5000; ++i) ++seen[Random::Range(c.min, c.max)];
        EXPECT_EQ(seen.begin()->first, c.lowest) << c.min << ".." << c.max;
        EXPECT_EQ(seen.rbegin()->first, c.highest) << c.min << ".." << c.max;
        EXPECT_EQ(static_cast<int>(seen.size()), c.highest - c.lowest + 1);
    }
}

TEST_F(RandomTest, IntegerRangeIsEvenlySpread) {
    Random::InitState(2024);
    int counts[10] = {};
    for (int i = 0; i < 100000; ++i) ++counts[Random::Range(0, 10)];
    // The standard deviation of a count is about 95, so 500 leaves more than five of them.
    for (int count : counts) EXPECT_NEAR(count, 10000, 500);
}

TEST_F(RandomTest, FloatDrawsStayInTheirInclusiveRange) {
    Random::InitState(77);
    double sum = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        float r = Random::Range(-0.5f, 0.5f);
        ASSERT_GE(r, -0.5f);
        ASSERT_LE(r, 0.5f);
        float reversed = Random::Range(3.0f, 1.0f);
        ASSERT_GE(reversed, 1.0f);
        ASSERT_LE(reversed, 3.0f);
        // Equal ends must come back exactly, without rounding from the interpolation.
        ASSERT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
}

TEST_F(RandomTest, PointsAndRotationsAreInsideAndSpread) {
    Random::InitState(3);
    const int n = 20000;
    double circleX = 0, sphereY = 0, surfaceZ = 0, turnedX = 0;
    int circleOuter = 0, sphereOuter = 0;
    for (int i = 0; i < n; ++i) {
        Vector2 c = Random::insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.0f);
        circleX += c.x;
        // Adds 0 or 1. A squared length above 0.25 means a radius above 0.5. Picking the radius
        // evenly would put half of the points there, crowding the centre, so the shares expected
        // below catch that for both disc and ball.
        circleOuter += c.sqrMagnitude() > 0.25f;  // 3/4 of the disc's area
        Vector3 s = Random::insideUnitSphere();
        ASSERT_LE(s.sqrMagnitude(), 1.0f);
        sphereY += s.y;
        sphereOuter += s.sqrMagnitude() > 0.25f;  // 7/8 of the ball's volume
        Vector3 u = Random::onUnitSphere();
        ASSERT_NEAR(u.magnitude(), 1.0f, 1e-6f);
        surfaceZ += u.z;
        Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // Evenly spread rotations send forward in all directions alike, so its x averages out to
        // zero.
        turnedX += (q * Vector3::forward).x;
    }
    EXPECT_NEAR(circleX / n, 0, 0.02);
    EXPECT_NEAR(sphereY / n, 0, 0.02);
    EXPECT_NEAR(surfaceZ / n, 0, 0.02);
    EXPECT_NEAR(turnedX / n, 0, 0.02);
    EXPECT_NEAR(circleOuter / double(n), 0.75, 0.02);
    EXPECT_NEAR(sphereOuter / double(n), 0.875, 0.02);
}

TEST_F(RandomTest, TheAllZeroStateIsRefused) {
    Random::InitState(0);
    Random::State expected = Random::GetState();
    // Moves the state away from the expected one; otherwise a SetState that merely ignored the
    // zeros would pass.
    Random::InitState(8);
    LogCapture log;
    // Xorshift maps the all-zero state to itself and would return zero for ever, so it is replaced
    // by the state of seed 0, with one warning.
    Random::SetState({0, 0, 0, 0});
    EXPECT_EQ(log.warnings.size(), 1u);
    EXPECT_EQ(Random::GetState(), expected);
}
