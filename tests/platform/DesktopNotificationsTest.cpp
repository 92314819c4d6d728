/*
 * Checks how reminders are scheduled, shown and cancelled over a D-Bus session bus, with a fake
 * desktop recording the calls that arrive. The fixture starts a private bus and lays out a data
 * folder, then a test puts a FakeDesktop on that bus and drives DesktopNotifications against it.
 * Which of the two fake services is present decides the path: without a notification server
 * scheduling fails, without a service manager a warning or a waiting process takes the place of a
 * timer. State passes between separate DesktopNotifications objects through the data folder and
 * the bus, which is how the tests imitate one run of the program following another.
 */
#include "platform/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "platform/FakeDesktop.h"
#include "platform/Log.h"
#include "platform/SessionBus.h"
#include "platform/TestSupport.h"

using Platform::DesktopNotifications;
using Platform::LocalNotification;
using Platform::LogLevel;
using namespace PlatformTest;

namespace {

// Cuts the fraction of a second off, so a due time of now() + 2 lies between one and two seconds
// ahead.
std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The group matches the channel id handed to Initialize, and the icon names match the .png files
// SetUp writes. The accented body shows that UTF-8 text reaches the bus unchanged.
LocalNotification reminder(std::int64_t due) {
    LocalNotification n;
    n.Title = "Tavorine";
    n.Body = "Débloquez la prochaine animation solitaire";
    n.Group = "game_channel0";
    n.SmallIcon = "small_0";
    n.LargeIcon = "large_0";
    n.DeliveryTime = due;
    return n;
}

// Gives each test its own folder and bus, so neither recorded calls nor reminder files carry over
// from one test to another.
class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp before the bus exists, and a skipped test's body does not
        // run, so nothing dereferences the empty optional.
        if (FindProgram("dbus-daemon").empty()) {
            GTEST_SKIP() << "no dbus-daemon for a private session bus";
        }
        bus.emplace(folder.Path());
        ASSERT_FALSE(bus->Address().empty()) << "the private bus did not start";
        // Creates the data folder as well as the icons folder in it; the files written next need
        // both.
        std::filesystem::create_directories(data() / "icons");
        WriteFile(data() / "icons" / "small_0.png", "png");
        WriteFile(data() / "icons" / "large_0.png", "png");
    }

    // The space in the name is deliberate: it has to come out as %20 in the icon URIs, but stay a
    // plain space in the timer's command line.
    std::filesystem::path data() const { return folder.Path() / "data dir"; }

    // Makes a fresh object over the same bus and data folder on each call, so two calls act like
    // two runs of the program. Passing false leaves ShowCommand empty, as the tests do for the run
    // that shows what is due.
    std::unique_ptr<DesktopNotifications> service(bool withCommand = true) {
        DesktopNotifications::Options options;
        options.BusAddress = bus->Address();
        options.DataDirectory = data();
        if (withCommand) {
            options.ShowCommand = {"/opt/tavorine/bin/tavorine", "--data-dir", data().string(),
                                   "--show-reminders"};
        }
        auto made = std::make_unique<DesktopNotifications>(options);
        made->Initialize({{"game_channel0", " Tavorine", "Tavorine"}});
        return made;
    }

    // With the error_code overload a missing reminders folder gives an empty iteration instead of
    // an exception, so it counts as 0.
    std::size_t pendingFiles() const {
        std::size_t count = 0;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(data() / "reminders", ignored)) {
            count += entry.path().extension() == ".pending" ? 1 : 0;
        }
        return count;
    }

    // Declared before the bus so that it is destroyed after it: the daemon has stopped by the time
    // the folder holding its socket goes away.
    TempFolder folder;
    std::optional<PrivateBus> bus;
};

} // namespace

// Tries an empty address and then one whose socket does not exist. Both must give the same reason,
// and both leave the reporting to the caller through Problem instead of the log.
TEST(DesktopNotificationsNoBus, ScheduleFailsWithTheReasonAndLogsNothing) {
    TempFolder folder;
    ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    // Together with the unset bus variable, this keeps the empty address from finding the real
    // session bus of whoever runs the tests: the runtime folder has no bus socket in it.
    ScopedEnvironment noRuntime("XDG_RUNTIME_DIR", folder.Path().string());
    for (const std::string& address :
         std::vector<std::string>{std::string(), "unix:path=" + (folder.Path() / "none").string()}) {
        SCOPED_TRACE(address);
        Platform::LogCapture log;
        DesktopNotifications::Options options;
        options.BusAddress = address;
        options.DataDirectory = folder.Path();
        DesktopNotifications desktop(options);
        desktop.Initialize({{"game_channel0", " Tavorine", "Tavorine"}});
        const Platform::ScheduleResult result = desktop.Schedule(reminder(now() + 60));
        EXPECT_FALSE(result.Scheduled);
        EXPECT_NE(result.Problem.find("no session bus"), std::string::npos) << result.Problem;
        // Cancelling with no bus and nothing scheduled has to stay silent as well, which the log
        // check after it covers.
        desktop.CancelAll();
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "reminders")) << "nothing is kept";
    }
}

// The service manager alone is not enough: a timer set here would later start the program with no
// server to show the reminder, so StartTransientUnit must not be called.
TEST_F(DesktopNotificationsTest, ABusWithoutNotificationServerSchedulesNothing) {
    FakeDesktop managerOnly(bus->Address(), false, true);
    ASSERT_TRUE(managerOnly.Ready());
    Platform::LogCapture log;
    const Platform::ScheduleResult result = service()->Schedule(reminder(now() + 60));
    EXPECT_FALSE(result.Scheduled);
    EXPECT_NE(result.Problem.find("no notification server"), std::string::npos) << result.Problem;
    EXPECT_EQ(managerOnly.Count("StartTransientUnit"), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopNotificationsTest, ShowsTheReminderAtItsDueTimeAndClosesItOnCancel) {
    FakeDesktop desktop(bus->Address(), true, false);
    ASSERT_TRUE(desktop.Ready());
    Platform::LogCapture log;
    auto notifications = service();
    // Far enough ahead that the count below still finds no Notify, and near enough to wait for.
    const std::int64_t due = now() + 2;
    ASSERT_TRUE(notifications->Schedule(reminder(due)).Scheduled);
    EXPECT_EQ(desktop.Count("Notify"), 0u);
    ASSERT_TRUE(WaitFor([&] { return desktop.Count("Notify") == 1; }, 10.0));
    const FakeDesktop::Call shown = desktop.Calls("Notify").front();
    // The fake stamps calls with the system clock, the same clock that now() reads, so the two
    // times can be compared.
    EXPECT_GE(shown.At, std::chrono::system_clock::time_point(std::chrono::seconds(due)))
        << "not before its time";
    // The arguments in the order of Notify: application name, id to replace (0 for none), icon,
    // title, body, no actions, the large icon as a hint, and -1 to leave the expiry to the server.
    EXPECT_EQ(shown.Arguments, "\"Tavorine\" 0 \"file://" + folder.Path().string() +
                                   "/data%20dir/icons/small_0.png\" \"Tavorine\" "
                                   "\"Débloquez la prochaine animation solitaire\" [] "
                                   "[{\"image-path\" <\"file://" +
                                   folder.Path().string() + "/data%20dir/icons/large_0.png\">}] -1");
    EXPECT_EQ(pendingFiles(), 0u);

    notifications->CancelAll();
    ASSERT_EQ(desktop.Count("CloseNotification"), 1u);
    EXPECT_EQ(desktop.Calls("CloseNotification").front().Arguments, "1") << "the id the server gave";
    // Without a service manager the reminder could not outlive the game: said once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // With the total also at 1, this is the sole warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no user service manager"), 1);
}

// WaitCommand is what gets started here, since ShowCommand names a program that does not exist and
// the first case still logs no warning.
TEST_F(DesktopNotificationsTest, WithoutAServiceManagerAWaitingRunOfTheProgramIsStarted) {
    FakeDesktop desktop(bus->Address(), true, false);
    ASSERT_TRUE(desktop.Ready());
    const std::filesystem::path started = folder.Path() / "started";
    const struct {
        const char* What;
        std::vector<std::string> Command;
        int Warnings;
    } cases[] = {
        {"started", {"/bin/sh", "-c", "echo \"$DBUS_SESSION_BUS_ADDRESS\" > \"$0\"", started.string()}, 0},
        {"cannot start", {"/no/such/program"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Platform::LogCapture log;
        DesktopNotifications::Options options;
        options.BusAddress = bus->Address();
        options.DataDirectory = data();
        options.ShowCommand = {"/no/such/program", "--show-reminders"};
        options.WaitCommand = c.Command;
        // A waiting process that cannot be started costs a warning, not the schedule: the result
        // is still Scheduled in both cases.
        ASSERT_TRUE(DesktopNotifications(options).Schedule(reminder(now() + 3600)).Scheduled);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warnings);
        EXPECT_EQ(log.Count(LogLevel::Warning, "could not be started to wait for it"), c.Warnings);
    }
    // Waits for the content and not just for the file, because the shell creates the file before
    // echo fills it.
    ASSERT_TRUE(WaitFor([&] { return ReadFile(started) == bus->Address() + "\n"; }, 10.0))
        << "it reaches the same bus";
}

TEST_F(DesktopNotificationsTest, CancelBeforeTheDueTimeShowsNothing) {
    FakeDesktop desktop(bus->Address(), true, true);
    ASSERT_TRUE(desktop.Ready());
    auto notifications = service();
    ASSERT_TRUE(notifications->Schedule(reminder(now() + 1)).Scheduled);
    ASSERT_EQ(pendingFiles(), 1u);
    notifications->CancelAll();
    EXPECT_EQ(pendingFiles(), 0u);
    ASSERT_EQ(desktop.Count("StopUnit"), 1u);
    EXPECT_EQ(desktop.Calls("StopUnit").front().Arguments.find("\"tavorine-reminder-"), 0u);
    // The reminder was due at most one second after scheduling, so by now a timer left running
    // would have shown it.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(desktop.Count("Notify"), 0u);
}

TEST_F(DesktopNotificationsTest, AReminderOutlivesTheGameThroughATimerThatRunsTheProgram) {
    FakeDesktop desktop(bus->Address(), true, true);
    ASSERT_TRUE(desktop.Ready());
    Platform::LogCapture log;
    const std::int64_t due = now() + 3600;
    {
        auto game = service();
        ASSERT_TRUE(game->Schedule(reminder(due)).Scheduled);
    } // the game ends
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(desktop.Count("StartTransientUnit"), 1u);
    const std::string timer = desktop.Calls("StartTransientUnit").front().Arguments;
    // A find result of 0 means the unit name starts this way, with the due time in it.
    EXPECT_EQ(timer.find("\"tavorine-reminder-" + std::to_string(due) + "-"), 0u) << timer;
    // Looked for one by one, so the order of the properties does not matter. The accuracy is in
    // microseconds, 1000000 being one second.
    for (const std::string& part : std::vector<std::string>{
             ".timer\" \"fail\"",
             "(\"TimersCalendar\" <[(\"OnCalendar\" \"" + Platform::SessionBus::CalendarTime(due) + "\")]>)",
             "(\"AccuracyUSec\" <1000000>)", "(\"RemainAfterElapse\" <false>)",
             "(\"ExecStartEx\" <[(\"/opt/tavorine/bin/tavorine\" [\"/opt/tavorine/bin/tavorine\" "
             "\"--data-dir\" "
             "\"" +
                 data().string() + "\" \"--show-reminders\"] [\"no-env-expand\"])]>)",
             "(\"Environment\" <[\"DBUS_SESSION_BUS_ADDRESS=" + bus->Address() + "\"]>)"}) {
        EXPECT_NE(timer.find(part), std::string::npos) << part << "\n in " << timer;
    }
    EXPECT_EQ(Platform::SessionBus::CalendarTime(0), "1970-01-01 00:00:00 UTC");
    EXPECT_EQ(desktop.Count("Notify"), 0u);

    // The timer's run of the program: not before the due time, once at it.
    EXPECT_EQ(service(false)->ShowDue(due - 1), 0);
    EXPECT_EQ(service(false)->ShowDue(due), 1);
    // The earlier objects are gone, so what prevents a second showing must be kept outside them.
    EXPECT_EQ(service(false)->ShowDue(due + 5), 0) << "shown once";
    ASSERT_EQ(desktop.Count("Notify"), 1u);
    EXPECT_NE(
        desktop.Calls("Notify").front().Arguments.find("\"Débloquez la prochaine animation solitaire\""),
        std::string::npos);

    // A later start that finds the collection complete takes the shown reminder away.
    service()->CancelAll();
    // The object that cancels is not the one that showed the reminder, so the server's id has to
    // outlast the latter.
    ASSERT_EQ(desktop.Count("CloseNotification"), 1u);
    EXPECT_EQ(desktop.Calls("CloseNotification").front().Arguments, "1");
}
