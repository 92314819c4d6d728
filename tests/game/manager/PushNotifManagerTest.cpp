/*
 * Runs the reminder routine frame by frame in a real scene, with a hand-moved clock and a
 * recording notification service, and checks what reaches the service and the log. The routine
 * creates a notification, then reads the current profile and the number of animation templates,
 * and either schedules one reminder or cancels them all. The fixture holds the scene, clock,
 * service and profile shared by the passes inside a test. Each pass therefore has to destroy its
 * manager, and reset the recorder if its counts should start at zero. Later tests swap in failing
 * or late services, and the last one goes through a real unlock.
 */
#include "manager/PushNotifManager.h"
#include "manager/WinAnimationManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "controller/PlayerProfile.h"
#include "engine/EngineTestSupport.h"
#include "game/animation/CelebrationFixture.h"
#include "platform/DesktopNotifications.h"
#include "platform/Log.h"
#include "platform/ManualClock.h"
#include "platform/RecordingLocalNotifications.h"
#include "platform/TestSupport.h"

using Platform::LogLevel;
using Quorvel::Controller::PlayerProfile;
using Quorvel::Manager::PushNotifManager;
using Quorvel::Manager::WinAnimationManager;

namespace {

// Valid animation indices run from 0 to 4, so 4 unlocked leaves one locked, while 5 and 7 both
// cover the whole list.
constexpr std::size_t N = 5;

// The constructor body runs after the members below are built, in declaration order; service must
// stay after shared, since it binds to the object shared points to.
class PushNotifManagerTest : public ::testing::Test {
protected:
    PushNotifManagerTest() {
        Platform::Services::SetClock(clock);
        profile.SetAsCurrentInstance();
        MakeWinAnimationManager();
    }

    // Only its number of templates is read here.
    void MakeWinAnimationManager() {
        Engine::BuildScope scope(f.Scene);
        auto& made = f.Scene.CreateObject("WinAnimationManager").AddComponent<WinAnimationManager>();
        made.AnimationTemplates.resize(N);
        animations = &made;
    }

    // The service is set before any frame has run, and a test can still replace it on the returned
    // manager up to its first call of Frames.
    PushNotifManager& Make() {
        Engine::BuildScope scope(f.Scene);
        auto& manager = f.Scene.CreateObject("PushNotifManager").AddComponent<PushNotifManager>();
        manager.GameNotifManager = shared;
        return manager;
    }
    void Unlocked(int count) {
        // Clearing first leaves exactly the indices 0 to count - 1: a count of 0 gives an empty
        // list, and 7 gives two indices past the last template.
        profile.UnlockedAnimationsIndex.clear();
        for (int i = 0; i < count; ++i) {
            profile.AddAnimationUnlockIndex(i);
        }
    }
    // Frames of the run, the clock one second further at each.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            // The clock moves before the frame, so the time read after Frames returns is the one
            // the last frame saw.
            clock->Advance(1.0);
            f.Scene.Frame();
        }
    }

    EngineTest::FixedScene f;
    std::shared_ptr<Platform::ManualClock> clock = std::make_shared<Platform::ManualClock>();
    std::shared_ptr<Platform::RecordingLocalNotifications> shared =
        std::make_shared<Platform::RecordingLocalNotifications>();
    // A reference to the object the managers share. Assigning to it overwrites that object in
    // place, so managers already holding the pointer see the reset as well.
    Platform::RecordingLocalNotifications& service = *shared;
    PlayerProfile profile;
    WinAnimationManager* animations = nullptr;
};

} // namespace

TEST_F(PushNotifManagerTest, WhileAnAnimationIsLockedOneReminderIsScheduledForAMinuteLater) {
    for (int unlocked : {0, 4}) {
        SCOPED_TRACE(unlocked);
        Unlocked(unlocked);
        Platform::RecordingLocalNotifications fresh;
        // Wipes the calls recorded in the previous pass; otherwise the second pass would start
        // with the first one's initialization and schedule.
        service = fresh;
        Platform::LogCapture log;
        PushNotifManager& manager = Make();
        Frames(3);
        EXPECT_TRUE(service.Initializations().empty());
        Frames(1);
        ASSERT_EQ(service.Initializations().size(), 1u) << "the channel comes in the fourth frame";
        EXPECT_EQ(service.Initializations().front(),
                  (std::vector<Platform::NotificationChannel>{{"game_channel0", " Tavorine", "Tavorine"}}));
        EXPECT_TRUE(service.ScheduleCalls().empty());
        Frames(1);
        // Nothing moves the clock between the fifth frame and this line, so this is the second in
        // which the reminder was built, and it falls due 60 later.
        const std::int64_t built = clock->UnixTimeSeconds();
        ASSERT_EQ(service.ScheduleCalls().size(), 1u) << "the reminder the frame after";
        const Platform::LocalNotification expected{
            "Tavorine", "Débloquez la prochaine animation solitaire", "game_channel0", "small_0", "large_0",
            built + 60};
        EXPECT_EQ(service.Pending(), std::vector<Platform::LocalNotification>{expected});
        EXPECT_EQ(manager.GetNotification(), expected);
        EXPECT_EQ(service.CancelAllCount(), 0);
        EXPECT_EQ(log.Count(LogLevel::Info, "PushNotifManager.Start - Notif sent"), 1);
        EXPECT_EQ(log.Count(LogLevel::Info, "PushNotifManager.Start - Notif scheduled for : " +
                                                Platform::FormatLocalTime(built + 60)),
                  1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        // Takes the clock 120 seconds on, past the due time at 60, to show that delivery does not
        // start another schedule.
        Frames(120);
        EXPECT_EQ(service.ScheduleCalls().size(), 1u) << "once per run";
        // The manager has to be gone before the next pass makes another, because a second one
        // beside a living one removes itself.
        f.Scene.Destroy(manager.Object());
        f.Scene.Frame();
    }
}

TEST_F(PushNotifManagerTest, WithEveryAnimationUnlockedNothingIsScheduledAndAllAreCancelled) {
    for (int unlocked : {5, 7}) {
        SCOPED_TRACE(unlocked);
        Unlocked(unlocked);
        Platform::LogCapture log;
        PushNotifManager& manager = Make();
        Frames(10);
        EXPECT_TRUE(service.ScheduleCalls().empty());
        // The recorder is not reset between these passes, so the count adds up: 1 after the pass
        // with 5, 2 after the pass with 7.
        EXPECT_EQ(service.CancelAllCount(), unlocked == 5 ? 1 : 2);
        EXPECT_FALSE(log.Contains("Notif sent"));
        f.Scene.Destroy(manager.Object());
        f.Scene.Frame();
    }
}

// An index that names no animation (a profile from a longer list) does not make the collection
// complete: the reminder still comes.
TEST_F(PushNotifManagerTest, IndicesBeyondTheListDoNotCountAsUnlocked) {
    // Five entries, as many as there are templates, yet index 4 is missing. Comparing the list's
    // size with N would wrongly take this for a complete collection.
    profile.UnlockedAnimationsIndex = {0, 1, 2, 3, 9};
    Make();
    Frames(10);
    EXPECT_EQ(service.ScheduleCalls().size(), 1u);
    EXPECT_EQ(service.CancelAllCount(), 0);
}

TEST_F(PushNotifManagerTest, AScheduleThatFailsIsFollowedByOneWarning) {
    PlatformTest::TempFolder folder;
    Platform::DesktopNotifications::Options noBus;
    // The address points to a socket that nothing creates in the temporary folder, so connecting
    // to the bus fails.
    noBus.BusAddress = "unix:path=" + (folder.Path() / "no-bus").string();
    noBus.DataDirectory = folder.Path();
    const struct {
        const char* What;
        // A factory, so that each service is built only when its own case runs.
        std::function<std::shared_ptr<Platform::ILocalNotifications>()> Make;
        std::string Problem;
    } cases[] = {
        {"a service that says why",
         [] {
             auto failing = std::make_shared<Platform::RecordingLocalNotifications>();
             failing->FailSchedulesWith = "no notification server on the session bus";
             return failing;
         },
         "no notification server on the session bus"},
        {"the desktop with no bus at all",
         [&] { return std::make_shared<Platform::DesktopNotifications>(noBus); }, "no session bus ("},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Platform::LogCapture log;
        PushNotifManager& manager = Make();
        manager.GameNotifManager = c.Make();
        Frames(5);
        // The desktop answers from a thread of its own; the frames go on until it has.
        for (int i = 0; i < 1000 && log.Count(LogLevel::Warning) == 0; ++i) {
            // A real sleep, since the manual clock has no effect on the service's thread. The
            // frame after it lets the manager look at the answer; 1000 rounds of 10 ms bound the
            // wait to roughly ten seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            Frames(1);
        }
        // More frames after the warning would bring out a repeated one.
        Frames(5);
        EXPECT_EQ(log.Count(LogLevel::Info, "PushNotifManager.Start - Notif sent"), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        // The desktop case's text stops at the open bracket, so the details that follow it in the
        // message are not compared.
        EXPECT_EQ(log.Count(LogLevel::Warning, "PushNotifManager.Start - Notif not scheduled : " + c.Problem),
                  1);
        EXPECT_FALSE(log.Contains("scheduled for"));
        f.Scene.Destroy(manager.Object());
        f.Scene.Frame();
    }
}

namespace {

// A service that answers a schedule when the test says.
class HeldAnswer final : public Platform::ILocalNotifications {
public:
    void Initialize(const std::vector<Platform::NotificationChannel>&) override {}
    // An empty notification is still a value, unlike nullopt, so the routine carries on to
    // Schedule.
    std::optional<Platform::LocalNotification> CreateNotification() override {
        return Platform::LocalNotification{};
    }
    std::future<Platform::ScheduleResult> Schedule(const Platform::LocalNotification&) override {
        ++Schedules;
        // The promise stays in Answers, so the returned future is not ready until the test sets a
        // value on it.
        return Answers.emplace_back().get_future();
    }
    void CancelAll() override {}

    std::vector<std::promise<Platform::ScheduleResult>> Answers;
    int Schedules = 0;
};

} // namespace

// A desktop whose bus is slow or silent answers late: the game goes on meanwhile, and the answer
// is logged when it comes, or never when the manager has gone by then.
TEST_F(PushNotifManagerTest, TheGameGoesOnUntilTheServiceAnswersTheSchedule) {
    auto held = std::make_shared<HeldAnswer>();
    // One schedule is expected from each of the two managers; with room for both, adding the
    // second promise does not move the first.
    held->Answers.reserve(2);
    Platform::LogCapture log;
    PushNotifManager& manager = Make();
    manager.GameNotifManager = held;
    Frames(30);
    ASSERT_EQ(held->Schedules, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "PushNotifManager.Start - Notif sent"), 1);
    // Matches both the success and the failure message, so neither may appear while the answer is
    // open.
    EXPECT_FALSE(log.Contains("scheduled"));
    // The held service handed out a notification without a time, so the value read here was filled
    // in by the manager.
    const std::int64_t due = *manager.GetNotification()->DeliveryTime;
    held->Answers.front().set_value({true, {}});
    Frames(7); // looked at every tenth of a second, six frames

    EXPECT_EQ(log.Count(LogLevel::Info,
                        "PushNotifManager.Start - Notif scheduled for : " + Platform::FormatLocalTime(due)),
              1);
    f.Scene.Destroy(manager.Object());
    f.Scene.Frame();

    PushNotifManager& leaving = Make();
    leaving.GameNotifManager = held;
    Frames(10);
    ASSERT_EQ(held->Schedules, 2);
    f.Scene.Destroy(leaving.Object());
    f.Scene.Frame();
    // The promise belongs to the held service, so it can still be answered after the manager that
    // waited on it has gone.
    held->Answers.back().set_value({false, "too late"});
    Frames(2);
    EXPECT_FALSE(log.Contains("too late"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(PushNotifManagerTest, WhatIsMissingMakesTheRoutineDoNothing) {
    const struct {
        const char* What;
        bool Profile;
        bool Count;
        bool Notification;
        // It is 1 in each case: the notification is asked for even when the profile or the
        // animation manager is missing.
        int Creates;
    } cases[] = {
        {"no profile", false, true, true, 1},
        {"no win animation manager", true, false, true, 1},
        {"the service gives no notification", true, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Platform::RecordingLocalNotifications fresh;
        service = fresh;
        // Has to follow the reset above, which would otherwise overwrite the flag.
        service.GiveNoNotification = !c.Notification;
        std::optional<PlayerProfile> other;
        if (!c.Profile) {
            // The fixture's own profile is a member and lives as long as the test, so a temporary
            // one takes its place as current and is then destroyed.
            other.emplace();
            other->SetAsCurrentInstance();
            other.reset(); // the current profile goes away with it
        }
        if (!c.Count) {
            // From here animations points to a destroyed object, until MakeWinAnimationManager
            // sets it again at the end of the pass.
            f.Scene.Destroy(animations->Object());
            f.Scene.Frame();
        }
        Platform::LogCapture log;
        PushNotifManager& manager = Make();
        Frames(10);
        EXPECT_EQ(service.CreateCount(), c.Creates);
        EXPECT_TRUE(service.ScheduleCalls().empty());
        EXPECT_EQ(service.CancelAllCount(), 0);
        EXPECT_TRUE(log.Lines().empty());
        f.Scene.Destroy(manager.Object());
        f.Scene.Frame();
        // Puts back what the case took away, so that the next one lacks a single thing only.
        profile.SetAsCurrentInstance();
        if (!c.Count) {
            MakeWinAnimationManager();
        }
    }

    // The last case left GiveNoNotification set and one creation counted; both must go before the
    // zero below means anything.
    service = Platform::RecordingLocalNotifications();
    Platform::LogCapture log;
    PushNotifManager& unset = Make();
    unset.GameNotifManager = nullptr;
    Frames(10);
    // With no service there is nothing to cancel, but the call is still logged.
    unset.CancelNotification();
    EXPECT_EQ(service.CreateCount(), 0) << "no service set in the scene";
    EXPECT_EQ(log.Count(LogLevel::Info, "PushNotifManager.CancelNotification"), 1);
}

TEST_F(PushNotifManagerTest, CancelNotificationLogsAndCancelsThePendingReminder) {
    PushNotifManager& manager = Make();
    Frames(5);
    ASSERT_EQ(service.Pending().size(), 1u);
    // Capturing starts after the reminder went out, so the single line expected below is the
    // cancel's own.
    Platform::LogCapture log;
    manager.CancelNotification();
    EXPECT_TRUE(service.Pending().empty());
    EXPECT_EQ(service.CancelAllCount(), 1);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines().front().Text, "PushNotifManager.CancelNotification");
}

TEST_F(PushNotifManagerTest, ASecondManagerRemovesItself) {
    PushNotifManager& first = Make();
    PushNotifManager& second = Make();
    // Taken before the frames run, because the plain reference second is no longer usable once its
    // object is removed; the Ref then tests false.
    Engine::Ref<Engine::SceneObject> secondObject(second.Object());
    Frames(10);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(PushNotifManager::Instance(), &first);
    EXPECT_EQ(service.ScheduleCalls().size(), 1u) << "one reminder, from the first";
}

TEST(PushNotifManagerInGame, UnlockingTheLastAnimationDuringARunCancelsTheReminder) {
    AnimationTest::Celebration c;
    auto service = std::make_shared<Platform::RecordingLocalNotifications>();
    {
        Engine::BuildScope scope(c.Board.Scene);
        c.Board.Scene.CreateObject("PushNotifManager").AddComponent<PushNotifManager>().GameNotifManager =
            service;
    }
    // Index 3 is the only one missing from 0 to 4, and the scripted draw below supplies it.
    c.Profile().UnlockedAnimationsIndex = {0, 1, 2, 4};
    c.Frames(10);
    ASSERT_EQ(service->Pending().size(), 1u) << "4 of 5 unlocked at start";
    Platform::LogCapture log;
    c.Random->Script = {3};
    // No frame runs between this call and the checks, so the cancel has to happen within the
    // unlock itself.
    EXPECT_EQ(c.Manager->UnlockNewRandomAnimationIndex(), 3);
    EXPECT_TRUE(service->Pending().empty());
    EXPECT_EQ(service->CancelAllCount(), 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "PushNotifManager.CancelNotification"), 1);
}
