/*
 * Sorts the keys at construction, then scans them for the segment holding the time.
 */
#include "platform/math/AnimationCurve.h"

#include <algorithm>

AnimationCurve::AnimationCurve(std::vector<Vector2> k) : keys(std::move(k)) {
    std::stable_sort(keys.begin(), keys.end(), [](Vector2 a, Vector2 b) { return a.x < b.x; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    for (size_t i = 1; i < keys.size(); ++i) {
        const Vector2 a = keys[i - 1];
        const Vector2 b = keys[i];
        // Keys (0, 10) and (2, 20) at time 0.5 give 10 + 10 * 0.5 / 2 = 12.5.
        if (time <= b.x) return b.x == a.x ? b.y : a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x);
    }
    return keys.back().y;
}
