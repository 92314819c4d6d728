/*
 * Checks the helpers that build animation clips and curves in code. One test plays a two-track
 * clip through its waiting, running and finished states; the other samples a periodic curve
 * directly, without a scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "content/animations/AnimationKit.h"
#include "engine/EngineTestSupport.h"

using Content::AnimationKit;
using EngineTest::FixedScene;

TEST(AnimationKit, ATriggeredClipHoldsItsFirstPoseUntilTheTriggerAndItsLastPoseAfter) {
    FixedScene f;
    Engine::SceneObject& canvas = f.MakeCanvas();
    Engine::SceneObject& card = f.Scene.CreateObject("card", &canvas);
    // This position lies off the clip's path, so reading 10 later proves that the waiting state
    // applies the first pose.
    card.Transform().SetAnchoredPosition({0.0f, -99.0f});
    auto clip = std::make_shared<Engine::AnimationClip>();
    AnimationKit::AnchoredY(*clip, card.Transform(), AnimationKit::Linear(0.0f, 10.0f, 1.0f, 50.0f));
    AnimationKit::Rotation(*clip, card.Transform(), AnimationKit::EaseOut(0.0f, 0.0f, 1.0f, 90.0f));
    Engine::Animator& animator = AnimationKit::PlayOnTrigger(card, clip);
    f.Frames(30);
    EXPECT_FLOAT_EQ(card.Transform().AnchoredPosition().Y, 10.0f) << "the first pose, waiting";
    EXPECT_FLOAT_EQ(card.Transform().LocalRotation(), 0.0f);
    animator.SetTrigger("Start");
    f.Frames(30);
    // Thirty frames are half the clip: 10 + (50 - 10) / 2 = 30. The eased rotation is already past
    // its own midpoint of 45.
    EXPECT_NEAR(card.Transform().AnchoredPosition().Y, 30.0f, 1.0f);
    EXPECT_GT(card.Transform().LocalRotation(), 45.0f) << "fast first, then coming to rest";
    f.Frames(60);
    EXPECT_FLOAT_EQ(card.Transform().AnchoredPosition().Y, 50.0f);
    EXPECT_FLOAT_EQ(card.Transform().LocalRotation(), 90.0f);
    EXPECT_EQ(animator.CurrentStateName(), "Done");
}

TEST(AnimationKit, AWaveComesBackToWhereItStartedAfterOnePeriod) {
    for (float phase : {0.0f, 0.25f, 0.6f}) {
        Engine::AnimationCurve wave = AnimationKit::Wave(2.0f, 3.0f, phase);
        EXPECT_NEAR(wave.Evaluate(0.0f), wave.Evaluate(2.0f), 1e-4f) << phase;
        // The phase counts in whole periods: 0.5 of a period of 2 is a quarter turn, so phase 0
        // gives the peak, 3.
        EXPECT_NEAR(wave.Evaluate(0.5f), 3.0f * std::sin(6.2831853f * (0.25f + phase)), 0.05f) << phase;
    }
}
