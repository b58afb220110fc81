#pragma once
// A curve of values over time by its keys (time, value), evaluated by straight lines
// between neighbouring keys and held flat before the first and after the last. A plain
// value; content writes it as a list of [time, value] pairs.
#include <vector>

#include "platform/math/Vector2.h"

struct AnimationCurve {
    // x: time, y: value; kept in ascending time.
    std::vector<Vector2> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Vector2> k);
    // 0 without keys.
    float Evaluate(float time) const;
};
