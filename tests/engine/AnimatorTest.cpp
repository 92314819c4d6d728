#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/animation/Animator.h"
#include "platform/Log.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {

// A popup-like controller: Hidden -> (play) -> Showing (a 0.5 s clip with an event at 0.25 s and at
// its end) -> exit time -> Shown; a "close" trigger from any state goes back to Hidden.
struct PopupFixture {
    FixedScene F;
    std::vector<std::string> Calls;
    float Scale = -1.0f;
    int ShowingEntered = 0;
    Animator* Anim = nullptr;

    PopupFixture() {
        auto clip = std::make_shared<AnimationClip>();
        clip->AddTrack(AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f), [this](float v) { Scale = v; });
        clip->AddEvent(0.25f, "Halfway").AddEvent(0.5f, "Arrived");
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState("Hidden").AddTransition("Showing").WhenTrue("play");
        auto& showing = controller->AddState("Showing", clip);
        showing.AddTransition("Shown").AfterExitTime(1.0f);
        // The state hook that clears "play" once the animation has started.
        showing.OnEnter.push_back([](Animator& a) { a.SetBool("play", false); });
        showing.OnEnter.push_back([this](Animator&) { ++ShowingEntered; });
        controller->AddState("Shown");
        controller->AddAnyStateTransition("Hidden").OnTrigger("close");

        SceneObject& popup = F.Scene.CreateObject("popup");
        struct Listener : Behaviour {
            std::vector<std::string>* Calls = nullptr;
            void Awake() override {
                RegisterOperation("Halfway",
                                  [this] { Calls->push_back("Halfway@" + std::to_string(FrameCount())); });
                RegisterOperation("Arrived",
                                  [this] { Calls->push_back("Arrived@" + std::to_string(FrameCount())); });
            }
        };
        BuildScope scope(F.Scene);
        popup.AddComponent<Listener>().Calls = &Calls;
        Anim = &popup.AddComponent<Animator>();
        Anim->SetController(controller);
    }
};

} // namespace

TEST(Animator, BooleanStartsTheClipEventsFireOnceAndExitTimeMovesOn) {
    PopupFixture p;
    p.F.Frames(3);
    EXPECT_EQ(p.Anim->CurrentStateName(), "Hidden");
    p.Anim->SetBool("play", true);
    p.F.Scene.Frame(); // frame 4: the transition is taken, the clip sampled at 0, the hook clears "play"
    EXPECT_EQ(p.Anim->CurrentStateName(), "Showing");
    EXPECT_FALSE(p.Anim->GetBool("play"));
    EXPECT_FLOAT_EQ(p.Scale, 0.0f);
    p.F.Frames(15); // frames 5..19: 15/60 s = 0.25 s into the clip
    EXPECT_NEAR(p.Scale, 0.5f, 1e-4);
    p.F.Frames(16); // up to frame 35: past 0.5 s
    EXPECT_EQ(p.Calls, (std::vector<std::string>{"Halfway@19", "Arrived@34"}));
    EXPECT_FLOAT_EQ(p.Scale, 1.0f);
    EXPECT_EQ(p.Anim->CurrentStateName(), "Shown");
}

TEST(Animator, TriggersAreUsedUpByTheirTransition) {
    PopupFixture p;
    p.Anim->SetBool("play", true);
    p.F.Frames(2);
    EXPECT_EQ(p.Anim->CurrentStateName(), "Showing");
    p.Anim->SetTrigger("close");
    p.F.Scene.Frame();
    EXPECT_EQ(p.Anim->CurrentStateName(), "Hidden");
    p.F.Frames(3);
    EXPECT_EQ(p.Anim->CurrentStateName(), "Hidden") << "the trigger was consumed, play was cleared";
    p.Anim->SetTrigger("close");
    p.Anim->ResetTrigger("close");
    p.Anim->SetBool("play", true);
    p.F.Scene.Frame();
    EXPECT_EQ(p.Anim->CurrentStateName(), "Showing");
}

TEST(Animator, PlayJumpsAndUnknownNamesWarn) {
    PopupFixture p;
    Platform::LogCapture log;
    EXPECT_TRUE(p.Anim->Play("Shown"));
    EXPECT_EQ(p.Anim->CurrentStateName(), "Shown");
    EXPECT_FALSE(p.Anim->Play("Nowhere"));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Nowhere"), 1);
}

TEST(Animator, ShownAgainItStartsOverFromTheDefaultState) {
    PopupFixture p;
    p.Anim->SetBool("play", true);
    p.F.Frames(40);
    ASSERT_EQ(p.Anim->CurrentStateName(), "Shown");
    p.Anim->SetTrigger("close"); // pending while hidden: forgotten with the state
    p.Anim->Object().SetActive(false);
    p.F.Frames(2);
    EXPECT_EQ(p.Anim->CurrentStateName(), "");
    p.Anim->Object().SetActive(true);
    p.Anim->SetBool("play", true);
    p.F.Scene.Frame(); // the default state first, then on to Showing with its clip from 0
    EXPECT_EQ(p.Anim->CurrentStateName(), "Showing");
    EXPECT_FLOAT_EQ(p.Scale, 0.0f);
    EXPECT_EQ(p.ShowingEntered, 2) << "the state hooks run again at every showing";
    p.F.Frames(40);
    EXPECT_EQ(p.Anim->CurrentStateName(), "Shown") << "the old trigger did not send it back";
}
