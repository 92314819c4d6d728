/*
 * Runs the timing helpers of the animation code through fixed frame steps and checks in which
 * frame each one acts, and that its end comes once. A test fills in a helper's fields before the
 * first frame, because the helper starts in that frame. The outcome is read from a journal written
 * by recording state machines, from captured log lines, from the scene tree or from the scene's
 * timer. Sixty frames make one second, so delays translate directly into frame numbers.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "animation/DelayAnimationStart.h"
#include "animation/DelayAnimationStartGroup.h"
#include "animation/DestroyAfterDelay.h"
#include "animation/InstantiateAtIntervals.h"
#include "engine/EngineTestSupport.h"
#include "engine/animation/Animator.h"
#include "platform/Log.h"

using namespace Quorvel::Animation;
using Engine::Animator;
using Engine::SceneObject;
using EngineTest::FixedScene;
using Platform::LogLevel;

namespace {

// A state machine that leaves "Idle" on the trigger "Start" and notes the frame it did.
Animator& StartedRecorder(SceneObject& object, std::vector<std::string>& journal) {
    // A trigger is taken at the animator's next update, so the noted frame is one after the frame
    // that fired it: fired in frame 61 gives "a@62". The callback keeps a reference to the
    // journal, which must outlive the last frame run.
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState("Idle").AddTransition("Started").OnTrigger("Start");
    controller->AddState("Started").OnEnter.push_back([&journal](Animator& a) {
        journal.push_back(a.Object().Name() + "@" + std::to_string(a.FrameCount()));
    });
    auto& animator = object.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
}

// From "b@89" this reads 89. The entry must contain an '@', as parsing starts right behind it.
int FrameOf(const std::string& entry) {
    return std::stoi(entry.substr(entry.find('@') + 1));
}

// In a window a frame that changes nothing drawn is followed by an idle wait, whose time does not
// count as a step: a helper that adds up steps must ask for the next frame while it waits.
bool AsksForTheNextFrame(const Engine::Scene& scene) {
    // A negative time stands for no timer, and a time still ahead would let the window wait, so
    // only a timer that is already due counts as asking.
    const double at = scene.EarliestTimer();
    return at >= 0.0 && at <= scene.Clock().Time();
}

} // namespace

// The first start comes after one second, the second 0.45 s later and the third 0.40 s after that.
// At 60 steps a second the gaps are 27 and 24 frames, with one more allowed for rounding.
TEST(DelayAnimationStartGroup, StartsItsMachinesFasterAndFasterThenEndsOnce) {
    for (bool endAfterLast : {true, false}) {
        FixedScene f;
        Platform::LogCapture log;
        std::vector<std::string> journal;
        SceneObject& root = f.Scene.CreateObject("root");
        auto& group = root.AddComponent<DelayAnimationStartGroup>();
        group.Randomize = false;
        group.EndAnimationAfterLast = endAfterLast;
        for (const char* name : {"a", "b", "c"}) {
            group.GroupAnimator.emplace_back(&StartedRecorder(f.Scene.CreateObject(name, &root), journal));
        }
        f.Frames(61); // started in frame 1: the first delay ends in frame 61
        EXPECT_TRUE(journal.empty());
        f.Frames(120);
        ASSERT_EQ(journal.size(), 3u);
        EXPECT_EQ(journal[0], "a@62") << "at the first frame after the first delay";
        EXPECT_EQ(journal[1].substr(0, 2), "b@");
        EXPECT_EQ(journal[2].substr(0, 2), "c@");
        // Differences between entries are compared, so the one frame each trigger waits to be
        // taken cancels out.
        const int second = FrameOf(journal[1]) - FrameOf(journal[0]);
        const int third = FrameOf(journal[2]) - FrameOf(journal[1]);
        EXPECT_TRUE(second >= 27 && second <= 28) << second << " frames: at least 0.45 s";
        EXPECT_TRUE(third >= 24 && third <= 25) << third << " frames: at least 0.40 s";
        f.Frames(300);
        // With no manager in this scene the end is a warning; it comes once however many steps
        // find the group done.
        EXPECT_EQ(log.Count(LogLevel::Info, "DelayAnimationStartGroup.EndAnimation"), endAfterLast ? 1 : 0);
    }
}

TEST(DelayAnimationStartGroup, TheEndComesHalfASecondAfterTheFirstStepThatFindsTheGroupDone) {
    FixedScene f;
    Platform::LogCapture log;
    std::vector<std::string> journal;
    SceneObject& root = f.Scene.CreateObject("root");
    auto& group = root.AddComponent<DelayAnimationStartGroup>();
    group.Randomize = false;
    group.FirstDelay = 0.0f;
    group.GroupAnimator.emplace_back(&StartedRecorder(f.Scene.CreateObject("a", &root), journal));
    f.Frames(3);
    ASSERT_EQ(journal, (std::vector<std::string>{"a@3"}));
    // The next step (0.45 s later) finds the list empty; the end follows 0.5 s after it.
    int frame = 3;
    // Stepping one frame at a time makes `frame` the number of the frame that logged the end. The
    // bound of 200 stops the loop if the end never comes, and the range below, 60 to 62, then
    // fails.
    while (log.Count(LogLevel::Info, "DelayAnimationStartGroup.EndAnimation") == 0 && frame < 200) {
        f.Frames(1);
        ++frame;
    }
    EXPECT_TRUE(frame >= 3 + 27 + 30 && frame <= 3 + 28 + 31) << frame;
}

TEST(DelayAnimationStart, FiresAfterItsDelayUnlessItsMachineHasGone) {
    FixedScene f;
    std::vector<std::string> journal;
    SceneObject& now = f.Scene.CreateObject("now");
    StartedRecorder(now, journal);
    now.AddComponent<DelayAnimationStart>(); // Delay 0, its own object's machine
    SceneObject& later = f.Scene.CreateObject("later");
    auto& delayed = later.AddComponent<DelayAnimationStart>();
    // Half a second is 30 steps. Counted from frame 2 they are complete in frame 31, and the
    // machine takes the trigger in frame 32.
    delayed.Delay = 0.5f;
    delayed.StateMachine = &StartedRecorder(f.Scene.CreateObject("machine"), journal);
    SceneObject& gone = f.Scene.CreateObject("gone");
    auto& orphan = gone.AddComponent<DelayAnimationStart>();
    orphan.Delay = 0.2f;
    SceneObject& doomed = f.Scene.CreateObject("doomed");
    orphan.StateMachine = &StartedRecorder(doomed, journal);
    f.Frames(2);
    // The machine goes after frame 2, well before the 0.2 s are over, so the helper's target no
    // longer exists when its time comes and nothing may be added to the journal.
    f.Scene.Destroy(doomed);
    f.Frames(60);
    // Fired in frame 2 (the first after start), taken by each machine at its next update.
    EXPECT_EQ(journal, (std::vector<std::string>{"now@3", "machine@32"}));
}

TEST(InstantiateAtIntervals, ClonesOneTemplatePerIntervalEachShiftedFurther) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& parent = f.Scene.CreateObject("parent", &canvas);
    std::vector<std::int64_t> madeAt;
    // Runs for each clone and notes its frame. The scale of 3 and the size of 80 are there to be
    // overwritten: the checks below expect 1 and 0.
    auto piece = std::make_shared<const Engine::Template>("piece", [&madeAt](SceneObject& root) {
        madeAt.push_back(root.GetScene().Clock().FrameCount());
        root.Transform().SetLocalScale({3.0f, 3.0f});
        root.Transform().SetSizeDelta({80.0f, 80.0f});
    });
    auto& spawner = f.Scene.CreateObject("spawner", &canvas).AddComponent<InstantiateAtIntervals>();
    spawner.TemplateToInstantiate = piece;
    spawner.ParentRT = &parent.Transform();
    spawner.IntervalsBetweenInstance = 0.2f;
    spawner.NumberOfIntervals = 3;
    spawner.AnchoredPosOffsetPerIntervals = {0.0f, -50.0f};
    f.Frames(120);
    ASSERT_EQ(madeAt.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // An interval of 0.2 s is 12 frames, so clones are due at 12, 24 and 36. Each interval may
        // run a frame over and the delays add up: the third clone may come as late as 39.
        const std::int64_t due = 12 * static_cast<std::int64_t>(i + 1);
        EXPECT_TRUE(madeAt[i] >= due && madeAt[i] <= due + static_cast<std::int64_t>(i) + 1) << madeAt[i];
        const Engine::RectTransform& rect = parent.Child(i).Transform();
        EXPECT_EQ(rect.AnchoredPosition(), Engine::Vector2(0.0f, -50.0f * static_cast<float>(i)));
        EXPECT_EQ(rect.SizeDelta(), Engine::Vector2(0.0f, 0.0f)) << "fills its anchor area";
        EXPECT_EQ(rect.LocalScale(), Engine::Vector2(1.0f, 1.0f));
    }
    spawner.TemplateToInstantiate = nullptr;
    // The count now asks for two more clones, so only the missing template can keep the number at
    // three.
    spawner.NumberOfIntervals = 5;
    f.Frames(60);
    EXPECT_EQ(parent.ChildCount(), 3u) << "no template, no clone";
}

TEST(DestroyAfterDelay, RemovesItsObjectAfterItsDelayAndReportsTheEndOnce) {
    FixedScene f;
    Platform::LogCapture log;
    SceneObject& piece = f.Scene.CreateObject("piece");
    piece.AddComponent<DestroyAfterDelay>().Delay = 2.0f;
    Engine::Ref<SceneObject> ref(&piece);
    // Counting begins with the start in frame 1, so 120 frames hold only 119 steps after it and
    // the object must still be there.
    f.Frames(120);
    EXPECT_TRUE(ref);
    f.Frames(2);
    EXPECT_FALSE(ref) << "gone 2 s after its start";
    f.Frames(60);
    // No manager in this scene: the end report is a warning, made once.
    EXPECT_EQ(log.Count(LogLevel::Warning, "DestroyAfterDelay"), 1);
}

TEST(TimingHelpers, AskForTheNextFrameWhileTheyCountStepsAndNoLongerOnceDone) {
    {
        SCOPED_TRACE("InstantiateAtIntervals");
        FixedScene f;
        SceneObject& canvas = f.MakeCanvas();
        SceneObject& parent = f.Scene.CreateObject("parent", &canvas);
        auto& spawner = f.Scene.CreateObject("spawner", &canvas).AddComponent<InstantiateAtIntervals>();
        spawner.TemplateToInstantiate =
            std::make_shared<const Engine::Template>("piece", [](SceneObject&) {});
        spawner.ParentRT = &parent.Transform();
        spawner.IntervalsBetweenInstance = 0.2f;
        spawner.NumberOfIntervals = 2;
        f.Frames(5);
        EXPECT_TRUE(AsksForTheNextFrame(f.Scene)) << "before the first clone";
        f.Frames(60);
        EXPECT_EQ(spawner.InstantiatedCount(), 2u);
        EXPECT_FALSE(AsksForTheNextFrame(f.Scene)) << "every clone made: the window may idle";
    }
    {
        SCOPED_TRACE("DelayAnimationStartGroup");
        FixedScene f;
        std::vector<std::string> journal;
        SceneObject& root = f.Scene.CreateObject("root");
        auto& group = root.AddComponent<DelayAnimationStartGroup>();
        group.Randomize = false;
        group.FirstDelay = 0.0f;
        group.GroupAnimator.emplace_back(&StartedRecorder(f.Scene.CreateObject("a", &root), journal));
        f.Frames(5);
        ASSERT_EQ(journal.size(), 1u);
        EXPECT_TRUE(AsksForTheNextFrame(f.Scene)) << "the step that finds the group done is still to come";
        // Such a group ends by frame 62, as the test of the end measures, so at frame 105 nothing
        // is left to wait for.
        f.Frames(100);
        EXPECT_FALSE(AsksForTheNextFrame(f.Scene));
    }
}
