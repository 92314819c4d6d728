/*
 * Checks routines, delayed calls by name and the frame clock that times them. A small behaviour
 * writes a label with the current frame number at each step, and the tests advance a scene by
 * whole frames and compare the list, which shows order and timing at once. Other tests stop,
 * destroy, deactivate or throw and then look for leftovers in the scene's lists or for log lines.
 * The fixed scene steps 1/60 second a frame; the last test swaps in a clock moved by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Routine.h"
#include "platform/Log.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {

// Records the frame number at each step of its routines and of its named operations.
class Stepper : public Behaviour {
public:
    // Public so that tests can compare it whole and clear it between phases.
    std::vector<std::string> Steps;

    Routine FrameSteps() {
        Steps.push_back("a" + std::to_string(FrameCount()));
        co_await NextFrame();
        Steps.push_back("b" + std::to_string(FrameCount()));
        co_await NextFrame();
        Steps.push_back("c" + std::to_string(FrameCount()));
    }
    Routine TimedSteps(float seconds) {
        Steps.push_back("start" + std::to_string(FrameCount()));
        co_await Seconds(seconds);
        Steps.push_back("late" + std::to_string(FrameCount()));
    }
    // Has no end of its own, so it stops only when something outside stops it.
    Routine Forever() {
        for (;;) {
            Steps.push_back("tick" + std::to_string(FrameCount()));
            co_await NextFrame();
        }
    }
    // The co_return is what makes this a coroutine, as the body has nothing to wait for.
    Routine Immediate() {
        Steps.push_back("done");
        co_return;
    }
    // Waits first, so the exception comes while a frame resumes the routine and not inside
    // StartRoutine.
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }

protected:
    // An operation must be registered under its name before Invoke can find it; an unknown name
    // gives only a warning.
    void Awake() override {
        RegisterOperation("Ping", [this] { Steps.push_back("ping" + std::to_string(FrameCount())); });
    }
};

} // namespace

TEST(Routine, NextFrameResumesOncePerFrame) {
    FixedScene f;
    auto& s = f.Scene.CreateObject("s").AddComponent<Stepper>();
    f.Scene.Frame();
    s.StartRoutine(s.FrameSteps());
    f.Frames(4);
    // The first step runs in the frame that started the routine, the others one frame apart. Frame
    // 5 also runs, which would show a step too many.
    EXPECT_EQ(s.Steps, (std::vector<std::string>{"a1", "b2", "c3"}));
}

TEST(Routine, SecondsCountFrameTimeWithTheFixedStep) {
    struct Case {
        float Seconds;
        int ResumeFrame;
    };
    // Started in frame 1 (time 1/60): 0.1 s is six steps later, 0 waits one frame.
    for (Case c : {Case{0.1f, 7}, Case{0.0f, 2}, Case{0.05f, 4}, Case{1.0f, 61}}) {
        FixedScene f;
        auto& s = f.Scene.CreateObject("s").AddComponent<Stepper>();
        f.Scene.Frame();
        s.StartRoutine(s.TimedSteps(c.Seconds));
        // Runs on to frame 71, past the latest resume at frame 61.
        f.Frames(70);
        EXPECT_EQ(s.Steps, (std::vector<std::string>{"start1", "late" + std::to_string(c.ResumeFrame)}))
            << c.Seconds;
    }
}

TEST(Routine, StoppedByHandleByDestructionAndByDeactivation) {
    FixedScene f;
    SceneObject& o = f.Scene.CreateObject("s");
    auto& s = o.AddComponent<Stepper>();
    f.Scene.Frame();
    RoutineHandle h = s.StartRoutine(s.Forever());
    EXPECT_TRUE(s.IsRoutineRunning(h));
    f.Scene.Frame();
    s.StopRoutine(h);
    EXPECT_FALSE(s.IsRoutineRunning(h));
    f.Frames(2);
    // Frame 2 resumes the routine once; after the stop, frames 3 and 4 add nothing.
    EXPECT_EQ(s.Steps, (std::vector<std::string>{"tick1", "tick2"}));

    s.Steps.clear();
    s.StartRoutine(s.Forever());
    o.SetActive(false);
    // Switching the object back on does not bring its old routine back, so the step taken at the
    // start stays the last one.
    o.SetActive(true);
    f.Frames(2);
    EXPECT_EQ(s.Steps, (std::vector<std::string>{"tick4"})) << "deactivation stops routines";

    s.StartRoutine(s.Forever());
    f.Scene.Destroy(o);
    f.Scene.Frame();
    EXPECT_TRUE(f.Scene.Routines().Empty()) << "a destroyed behaviour's routines end with it";
}

TEST(Routine, FinishedAtOnceAndThrowingRoutinesLeaveNothingRunning) {
    FixedScene f;
    Platform::LogCapture log;
    auto& s = f.Scene.CreateObject("s").AddComponent<Stepper>();
    // The handle tests false because the routine has already finished and there is nothing left to
    // stop.
    EXPECT_FALSE(s.StartRoutine(s.Immediate()));
    s.StartRoutine(s.Throws());
    f.Frames(3);
    EXPECT_TRUE(f.Scene.Routines().Empty());
    // The exception ends its own routine and becomes one error line; it does not escape from the
    // scene's frame.
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "boom"), 1);
}

TEST(Routine, RefusedOnAnInactiveObject) {
    FixedScene f;
    Platform::LogCapture log;
    SceneObject& o = f.Scene.CreateObject("s");
    auto& s = o.AddComponent<Stepper>();
    o.SetActive(false);
    EXPECT_FALSE(s.StartRoutine(s.Forever()));
    // Refusal comes before the body runs, so not even the first tick is recorded.
    EXPECT_TRUE(s.Steps.empty());
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "StartRoutine"), 1);
}

TEST(Invoke, DelayedRepeatedAndCancelledByName) {
    FixedScene f;
    auto& s = f.Scene.CreateObject("s").AddComponent<Stepper>();
    f.Scene.Frame(); // time 1/60
    // Due at 1/60 + 0.025 = 0.0417 s: frame 2 is at 0.0333 and still too early, frame 3 at 0.05.
    s.Invoke("Ping", 0.025f);
    EXPECT_TRUE(s.IsInvoking("Ping"));
    f.Frames(3);
    EXPECT_EQ(s.Steps, (std::vector<std::string>{"ping3"})) << "0.025 s after frame 1 is frame 3";
    EXPECT_FALSE(s.IsInvoking("Ping"));

    s.Steps.clear();
    s.InvokeRepeating("Ping", 0.0f, 2.0f / 60.0f); // due at 4/60, 6/60, 8/60, ...
    f.Frames(5);
    // The call due at 4/60 was set up in frame 4 and runs in frame 5. Later calls keep to the
    // planned times, not to the moment of the last call, so the next is frame 6 and not 7.
    EXPECT_EQ(s.Steps, (std::vector<std::string>{"ping5", "ping6", "ping8"}));
    s.CancelInvoke("Ping");
    f.Frames(5);
    EXPECT_EQ(s.Steps.size(), 3u);

    s.Invoke("Ping", 0.5f);
    s.CancelInvoke();
    // Half a second is 30 frames, so 40 frames would have shown the call had it survived.
    f.Frames(40);
    EXPECT_EQ(s.Steps.size(), 3u);
}

TEST(Invoke, ReschedulingFromItsOwnCallWaitsForALaterFrame) {
    FixedScene f;
    auto& s = f.Scene.CreateObject("s").AddComponent<Stepper>();
    int calls = 0;
    // The call that is already due again at once must wait for the next frame, or this frame would
    // never end.
    s.RegisterOperation("Again", [&] {
        ++calls;
        s.Invoke("Again", 0.0f);
    });
    s.Invoke("Again", 0.0f);
    f.Frames(3);
    EXPECT_EQ(calls, 3) << "once per frame, no endless loop within a frame";
}

TEST(Invoke, UnknownNameIsAWarningAndDestroyedOwnerCancels) {
    FixedScene f;
    Platform::LogCapture log;
    SceneObject& o = f.Scene.CreateObject("s");
    auto& s = o.AddComponent<Stepper>();
    s.Invoke("Nope", 0.0f);
    // The warning is there before a frame has run, so the name is looked up at the call to Invoke.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Nope"), 1);
    s.InvokeRepeating("Ping", 0.0f, 0.1f);
    f.Scene.Destroy(o);
    f.Frames(2);
    EXPECT_TRUE(f.Scene.Invokes().Empty());
}

TEST(FrameClock, FixedStepCountsFramesAndTime) {
    FixedScene f;
    EXPECT_EQ(f.Scene.Clock().FrameCount(), 0);
    f.Frames(3);
    EXPECT_EQ(f.Scene.Clock().FrameCount(), 3);
    EXPECT_NEAR(f.Scene.Clock().Time(), 3.0 / 60.0, 1e-12);
    EXPECT_FLOAT_EQ(f.Scene.Clock().DeltaTime(), 1.0f / 60.0f);
}

namespace {
class FakeClock : public Platform::IClock {
public:
    // Tests move the time by adding to this; the other two readings stay at zero.
    double Now = 100.0;
    std::int32_t TickCount() const override { return 0; }
    std::int64_t UnixTimeSeconds() const override { return 0; }
    double MonotonicSeconds() const override { return Now; }
};
} // namespace

TEST(FrameClock, RealTimeIsCapped) {
    auto clock = std::make_shared<FakeClock>();
    Platform::Services::SetClock(clock);
    FrameClock c;
    c.Advance();
    // The first advance has no earlier reading to subtract, so the start value of 100 must not
    // appear as a step.
    EXPECT_EQ(c.DeltaTime(), 0.0f);
    clock->Now += 0.02;
    c.Advance();
    EXPECT_NEAR(c.DeltaTime(), 0.02, 1e-6);
    // A long pause would otherwise arrive as one 5 second step; the delta is held to the maximum.
    clock->Now += 5.0;
    c.Advance();
    EXPECT_NEAR(c.DeltaTime(), FrameClock::DEFAULT_MAXIMUM_DELTA, 1e-6);
    // The clock is set for the whole process, so it must be put back before other tests run.
    Platform::Services::Reset();
}
