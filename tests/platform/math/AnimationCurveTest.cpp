// Curves by keys: straight lines between keys, flat outside them, keys in any order.
#include <gtest/gtest.h>

#include "platform/math/AnimationCurve.h"

TEST(AnimationCurve, EvaluatesBetweenAndBeyondItsKeys) {
    const AnimationCurve curve({{1, 1}, {0, 0.5f}, {0.5f, 2}});
    struct Case {
        float t;
        float value;
    } cases[] = {{-1, 0.5f}, {0, 0.5f}, {0.25f, 1.25f}, {0.5f, 2}, {0.75f, 1.5f}, {1, 1}, {3, 1}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.value) << c.t;
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.5f, 3}}).Evaluate(0), 3);
    EXPECT_FLOAT_EQ(AnimationCurve({{0, 1}, {0, 2}, {1, 4}}).Evaluate(0), 1) << "a step keeps the first key";
}
