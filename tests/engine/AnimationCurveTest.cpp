/*
 * Checks curve values at, between and beyond the keys, for a NaN time and for a curve without
 * keys.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/animation/AnimationCurve.h"

using Engine::AnimationCurve;

TEST(AnimationCurve, EaseInOutIsSmoothstepAndHoldsItsEnds) {
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    struct Case {
        float T, V;
    };
    // Smoothstep at 0.25 is 3 * 0.0625 - 2 * 0.015625 = 0.15625; times outside 0 to 1 hold the
    // nearer end.
    for (Case c : {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f}, Case{0.75f, 0.84375f},
                   Case{1, 1}, Case{3, 1}, Case{std::nanf(""), 0}}) {
        EXPECT_NEAR(ease.Evaluate(c.T), c.V, 1e-6) << c.T;
    }
    EXPECT_NEAR(AnimationCurve::Linear(0, 10, 2, 20).Evaluate(0.5f), 12.5f, 1e-5);
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
    AnimationCurve steps({{1, 5}, {0, 1}, {2, 5}});
    EXPECT_NEAR(steps.Evaluate(1.5f), 5, 1e-6) << "keys are sorted; flat tangents hold a plateau";
}
