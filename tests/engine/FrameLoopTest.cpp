/*
 * Runs the frame loop against a window and a clock that live in memory, so minutes of idling pass
 * at once and the waits, frames and presented pictures can be counted exactly. The fixture
 * installs the manual clock, builds a small scene whose probe counts updates, and hands scene and
 * window to the loop. The loop calls back into the fake window, and a test's WhileWaiting hook
 * plays the outside world from there by queuing input or work. Closing the window in that hook is
 * what ends a run, so a test sets the hook before it calls Run.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "platform/ManualClock.h"
#include "platform/Services.h"

using namespace Engine;

namespace {

// A window on a manual clock: sleeping moves the clock, waiting for events records how long the
// loop meant to block and lets the test decide what arrives meanwhile.
struct FakeWindow final : LoopWindow {
    explicit FakeWindow(Platform::ManualClock& clock) : Clock(clock) {}
    Platform::ManualClock& Clock;
    std::vector<double> Waits;
    // Filled together with ShownAtTime, one entry in both for each Show, so equal indexes describe
    // the same picture. The entry is -1 when no frame counter is attached.
    std::vector<long long> ShownAtFrame;
    std::vector<double> ShownAtTime;
    long long* FrameCounter = nullptr;
    // Pump reports this to the loop; a test clears it to make Run return and must set it again
    // before a second Run.
    bool Open = true;
    // Called after each wait; a negative `seconds` means the loop blocked until an event.
    std::function<void(FakeWindow&, double seconds)> WhileWaiting;

    bool Pump(Scene&, bool&) override { return Open; }
    void Show(Scene&, bool, long long) override {
        ShownAtFrame.push_back(FrameCounter != nullptr ? *FrameCounter : -1);
        ShownAtTime.push_back(Clock.MonotonicSeconds());
    }
    // Pacing sleeps move the clock but are not recorded, so Waits holds nothing but the blocks for
    // events.
    void Sleep(double seconds) override { Clock.Advance(seconds); }
    void WaitForEvents(double seconds) override {
        Waits.push_back(seconds);
        // A wait without a timeout has no length to add, so time stands still unless the hook
        // moves it. A timed wait advances the clock first, and the hook then sees the time at
        // which the wait ended.
        if (seconds >= 0.0) {
            Clock.Advance(seconds);
        }
        if (WhileWaiting) {
            WhileWaiting(*this, seconds);
        }
    }
};

// A board-like scene: something drawn and a behaviour with an Update, as in the game.
struct LoopFixture : ::testing::Test {
    // Declared before window, whose initializer dereferences it: members are constructed in
    // declaration order.
    std::shared_ptr<Platform::ManualClock> clock = std::make_shared<Platform::ManualClock>();
    std::unique_ptr<Scene> scene;
    FakeWindow window{*clock};
    long long frames = 0;

    // Forwards the engine's calls to optional hooks and passes itself along, so a test can reach
    // the scene, its time and its timers without a class of its own.
    struct Probe : Behaviour {
        std::function<void(Probe&)> OnAwake, OnStart, OnUpdate;
        void Awake() override {
            if (OnAwake) {
                OnAwake(*this);
            }
        }
        void Start() override {
            if (OnStart) {
                OnStart(*this);
            }
        }
        void Update() override {
            if (OnUpdate) {
                OnUpdate(*this);
            }
        }
    };

    Probe* probe = nullptr;

    LoopFixture() {
        // Scene time does not follow this offset: a timer set for 2.5 seconds is expected at
        // Time() 2.5, while the window's clock then reads about 102.5.
        clock->SetMonotonicSeconds(100.0);
        // Installed before the scene exists, so whatever the scene reads while it is constructed
        // already comes from the manual clock.
        Platform::Services::SetClock(clock);
        scene = std::make_unique<Scene>();
        scene->GetScreen().SetSize(270, 480);
        window.FrameCounter = &frames;
    }
    ~LoopFixture() override {
        // The scene goes first, while the clock it was running on is still installed.
        scene.reset();
        Platform::Services::Reset();
    }
    // Builds the scene; `setup` fills in the probe's hooks before it wakes.
    void Build(const std::function<void(Probe&)>& setup) {
        // Lives until Build returns. The probe is added before its hooks are filled in, and the
        // scope keeps it from waking in between; otherwise OnAwake would still be empty.
        BuildScope scope(*scene);
        SceneObject& canvas = scene->CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        scene->CreateObject("felt", &canvas).AddComponent<Image>();
        probe = &canvas.AddComponent<Probe>();
        auto counting = [this, setup](Probe& p) {
            setup(p);
            // Taken after setup has run, so the wrapper encloses the test's own hook. The count
            // rises before that hook is called: the first update sees frames == 1, and updates
            // count even without a hook.
            auto inner = p.OnUpdate;
            p.OnUpdate = [this, inner](Probe& q) {
                ++frames;
                if (inner) {
                    inner(q);
                }
            };
        };
        counting(*probe);
    }
    // Makes a new loop on the same scene and window, so a test may call it again and carry on with
    // the scene as the last run left it.
    void Run() { FrameLoop(*scene, window, 0).Run(); }
};

} // namespace

TEST_F(LoopFixture, IdleBoardBlocksUntilAnEventArrives) {
    int escapes = 0;
    Build([&](Probe& p) {
        p.OnUpdate = [&](Probe& q) {
            if (q.GetScene().GetInput().GetKeyDown(Key::Escape)) {
                ++escapes;
            }
        };
    });
    long long framesAtFirstWait = -1;
    window.WhileWaiting = [&](FakeWindow& w, double) {
        // The first wait delivers the key and the second closes the window, hence exactly two
        // waits. The jump of 30 seconds must not lead to catch-up frames: one frame follows, and
        // it sees the key.
        if (framesAtFirstWait < 0) {
            framesAtFirstWait = frames;
            clock->Advance(30.0); // a long while passes before the key
            scene->GetInput().PushKeyDown(Key::Escape);
        } else {
            w.Open = false;
        }
    };
    Run();
    ASSERT_EQ(window.Waits.size(), 2u);
    EXPECT_LT(window.Waits[0], 0.0) << "nothing due: the loop blocks without a timeout";
    EXPECT_LT(window.Waits[1], 0.0);
    EXPECT_LE(framesAtFirstWait, 3) << "only the first frames run before the loop idles";
    EXPECT_EQ(frames, framesAtFirstWait + 1) << "the event runs one frame, then the loop blocks again";
    EXPECT_EQ(escapes, 1);
    ASSERT_FALSE(window.ShownAtFrame.empty());
    EXPECT_EQ(window.ShownAtFrame.size(), 1u) << "a frame that changed nothing is not drawn";
}

TEST_F(LoopFixture, TimersFireOnTimeWhileIdle) {
    std::vector<double> delayed, resumed, repeated, asked;
    // A static function keeps its parameters in the coroutine's own frame, whereas a lambda's
    // captures would stay behind in the closure object. Both are references, so the probe and the
    // vector must still be alive when the routine resumes after four seconds.
    struct Waiter {
        static Routine Wait(Probe& p, std::vector<double>& out) {
            co_await Seconds(4.0f);
            out.push_back(p.Time());
        }
    };
    Build([&](Probe& p) {
        p.OnAwake = [&](Probe& q) {
            // Names are registered in Awake because Start, which comes later, invokes them by
            // name.
            q.RegisterOperation("Once", [&] { delayed.push_back(q.Time()); });
            q.RegisterOperation("Trim", [&] { repeated.push_back(q.Time()); });
        };
        p.OnStart = [&](Probe& q) {
            q.Invoke("Once", 2.5f);
            q.InvokeRepeating("Trim", 60.0f, 60.0f);
            q.StartRoutine(Waiter::Wait(q, resumed));
        };
        // An Update that waits for time to pass asks for its frame (as a repaint after a resize).
        p.OnUpdate = [&](Probe& q) {
            // Asks again on each update before 1.0; the first update at or after that time records
            // it once, and from then on nothing more is asked for.
            if (asked.empty() && q.Time() < 1.0) {
                q.GetScene().RequestFrameAt(1.0);
            } else if (asked.empty()) {
                asked.push_back(q.Time());
            }
        };
    });
    window.WhileWaiting = [&](FakeWindow& w, double) { w.Open = repeated.size() < 2; };
    Run();
    const double frame = 1.0 / 60.0;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_NEAR(asked[0], 1.0, frame);
    ASSERT_EQ(delayed.size(), 1u);
    EXPECT_NEAR(delayed[0], 2.5, frame);
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_NEAR(resumed[0], 4.0, frame);
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_NEAR(repeated[0], 60.0, frame);
    EXPECT_NEAR(repeated[1], 120.0, frame);
    // At 60 frames a second two minutes would be 7200 frames. Here there are five moments to wake
    // for: 1, 2.5, 4, 60 and 120 seconds.
    EXPECT_LT(frames, 30) << "two minutes idle run only the frames the timers need";
    // The repeating timer guarantees this: when it fires at 60 it is next due at 120, and after
    // that at 180, so no wait is without a deadline.
    for (double wait : window.Waits) {
        EXPECT_GE(wait, 0.0) << "a timer was pending at every wait";
    }
}

TEST_F(LoopFixture, HeldPresentationShowsOnlyTheFinishedFirstPicture) {
    Build([&](Probe& p) {
        p.OnAwake = [](Probe& q) { q.GetScene().HoldPresentation(); };
        p.OnUpdate = [&](Probe& q) {
            // The count has already gone up, so this is the fifth update, and the picture shown
            // after it carries frame 5.
            if (frames == 5) {
                q.GetScene().ReleasePresentation();
            }
        };
    });
    window.WhileWaiting = [&](FakeWindow& w, double) { w.Open = false; };
    Run();
    ASSERT_FALSE(window.ShownAtFrame.empty());
    EXPECT_EQ(window.ShownAtFrame.front(), 5) << "the frames of the start-up are not shown";
    // Compared exactly, since a single paced sleep would have moved the clock off 100.
    EXPECT_EQ(window.ShownAtTime.front(), 100.0) << "held frames run back to back, without pacing";
}

TEST_F(LoopFixture, HeldPresentationGivesUpAfterTheLimit) {
    Build([&](Probe& p) {
        p.OnAwake = [](Probe& q) { q.GetScene().HoldPresentation(); };
        // At 0.1 seconds an update, a first picture between frames 10 and 12 puts the limit at
        // about one second of clock time.
        p.OnUpdate = [&](Probe&) { clock->Advance(0.1); }; // a slow start-up that never ends
    });
    window.WhileWaiting = [&](FakeWindow& w, double) { w.Open = false; };
    Run();
    ASSERT_FALSE(window.ShownAtFrame.empty());
    EXPECT_GE(window.ShownAtFrame.front(), 10);
    EXPECT_LE(window.ShownAtFrame.front(), 12);
}

// The work the first picture left runs only once a frame was shown: between paced frames with time
// to spare, and while idle a piece a loop, before the loop blocks.
TEST_F(LoopFixture, LaterWorkWaitsForTheFirstPictureThenRunsBeforeTheLoopBlocks) {
    std::vector<long long> ranAtFrame;
    long long shownAt = -1;
    Build([&](Probe& p) {
        p.OnAwake = [&](Probe& q) {
            q.GetScene().HoldPresentation();
            for (int i = 0; i < 3; ++i) {
                q.GetScene().Later([&] { ranAtFrame.push_back(frames); });
            }
        };
        p.OnUpdate = [&](Probe& q) {
            if (frames == 4) {
                q.GetScene().ReleasePresentation();
            }
            // Keeps the loop pacing up to frame 8, well past the three frames in which the queued
            // work is expected to run.
            if (frames < 8) {
                q.GetScene().RequestNextFrame(); // moving: the frames leave time to spare
            }
        };
    });
    window.WhileWaiting = [&](FakeWindow& w, double) { w.Open = false; };
    Run();
    ASSERT_FALSE(window.ShownAtFrame.empty());
    shownAt = window.ShownAtFrame.front();
    EXPECT_EQ(shownAt, 4);
    EXPECT_EQ(ranAtFrame, (std::vector<long long>{4, 5, 6})) << "one piece after each paced frame";
    EXPECT_FALSE(scene->HasLaterWork());

    // Queued while idle: all of it runs before the loop blocks again.
    ranAtFrame.clear();
    window.Open = true;
    int waits = 0;
    window.WhileWaiting = [&](FakeWindow& w, double) {
        // The first wait queues three pieces and a key to wake the loop; the second closes the
        // window. Two waits in all prove that the loop did not block between the pieces.
        if (++waits == 1) {
            for (int i = 0; i < 3; ++i) {
                scene->Later([&] { ranAtFrame.push_back(frames); });
            }
            scene->GetInput().PushKeyDown(Key::Escape);
        } else {
            w.Open = false;
        }
    };
    Run();
    EXPECT_EQ(ranAtFrame.size(), 3u);
    EXPECT_EQ(waits, 2);
    EXPECT_FALSE(scene->HasLaterWork());
}

TEST_F(LoopFixture, IdleWorkBoundsTheSleepWhenItAsksToRunAgain) {
    Build([](Probe&) {});
    int calls = 0;
    FrameLoop loop(*scene, window, 0);
    // The result is the number of seconds until the work wants to run again; a negative one means
    // it is done. The first call thus limits the wait to 3 seconds and the second lets the loop
    // block without a timeout.
    loop.SetIdleWork([&] { return ++calls == 1 ? 3.0 : -1.0; });
    window.WhileWaiting = [&](FakeWindow& w, double seconds) { w.Open = seconds >= 0.0; };
    loop.Run();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(window.Waits, (std::vector<double>{3.0, -1.0})) << "once the work is done the loop blocks";
}

TEST_F(LoopFixture, FramesAskedForEachFrameCountTheTimeThatPasses) {
    // An Update that adds up its steps and asks for the next frame while changing nothing drawn,
    // as an animator does until its timeline ends.
    double counted = 0.0;
    double endedAt = -1.0;
    Build([&](Probe& p) {
        p.OnUpdate = [&](Probe& q) {
            if (endedAt >= 0.0) {
                return;
            }
            counted += q.DeltaTime();
            // With steps of 1/60 second this takes about 60 updates. If frames that draw nothing
            // reported too short a step, the sum would lag behind the clock and endedAt would come
            // out late.
            if (counted < 1.0) {
                q.GetScene().RequestNextFrame();
            } else {
                endedAt = q.Time();
            }
        };
    });
    window.WhileWaiting = [&](FakeWindow& w, double) { w.Open = endedAt < 0.0 && frames < 1000; };
    Run();
    EXPECT_NEAR(endedAt, 1.0, 3.0 / 60.0) << "one second of steps takes one second";
    EXPECT_LT(frames, 70);
}
