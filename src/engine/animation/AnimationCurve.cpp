/*
 * Sorts the keys once at construction; Evaluate relies on that order for its end checks and its
 * binary search.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> sortedKeys) : keys(std::move(sortedKeys)) {
    // Stable, so keys sharing a time keep their given order; between the ends, the last of them
    // sets the value at that time.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) {
        return 0.0f;
    }
    if (!(time > keys.front().Time)) { // also catches NaN
        return keys.front().Value;
    }
    if (time >= keys.back().Time) {
        return keys.back().Value;
    }
    // The end checks above ensure that a later key exists and has one before it.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    float span = b.Time - a.Time;
    if (span <= 0.0f) {
        return b.Value;
    }
    float p = (time - a.Time) / span;
    float p2 = p * p;
    float p3 = p2 * p;
    float h00 = 2 * p3 - 3 * p2 + 1;
    float h10 = p3 - 2 * p2 + p;
    float h01 = -2 * p3 + 3 * p2;
    float h11 = p3 - p2;
    // Slopes are per unit of time, hence the factor span. EaseInOut(0, 0, 2, 10) at 0.5 has p =
    // 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * a.Value + h10 * span * a.OutTangent + h01 * b.Value + h11 * span * b.InTangent;
}

} // namespace Engine
