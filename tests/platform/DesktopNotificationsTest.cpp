/*
 * Runs the reminder service against a private session bus, where a fake desktop records the calls
 * it receives, and against buses that are absent or never answer. A scheduled reminder is kept in
 * a file under the data folder and, where a service manager is present, gets a timer that runs the
 * program again; ShowDue plays the part of that later run. Separate service objects on one data
 * folder stand for separate runs of the program, so they learn of each other's reminders through
 * those files. The service does its bus work on a thread of its own, which is why results are
 * awaited through a future, WaitFor or the service's destruction.
 */
#include "platform/DesktopNotifications.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <limits>

#include "platform/FakeDesktop.h"
#include "platform/Log.h"
#include "platform/ReminderStore.h"
#include "platform/SessionBus.h"
#include "platform/TestSupport.h"

using Platform::DesktopNotifications;
using Platform::LocalNotification;
using Platform::LogLevel;
using namespace PlatformTest;

namespace {

// Whole seconds since 1970, the unit of DeliveryTime. The fraction is cut off, so now() + 1 lies
// somewhere between almost nothing and one full second ahead.
std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Apart from the due time each reminder is the same, so expected calls can be spelled out in full.
// The accented letter in the body checks that text beyond ASCII arrives unchanged, and the icon
// names lead to the files small_0.png and large_0.png in the icon folder.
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

class DesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping here also keeps the test body from running, so the bodies may use the bus
        // without checking that it exists.
        if (FindProgram("dbus-daemon").empty()) {
            GTEST_SKIP() << "no dbus-daemon for a private session bus";
        }
        bus.emplace(folder.Path());
        ASSERT_FALSE(bus->Address().empty()) << "the private bus did not start";
        std::filesystem::create_directories(data() / "icons");
        WriteFile(data() / "icons" / "small_0.png", "png");
        WriteFile(data() / "icons" / "large_0.png", "png");
    }

    // The space in the name is deliberate: it has to become %20 in the icon addresses and must not
    // split the argument in the timer's command.
    std::filesystem::path data() const { return folder.Path() / "data dir"; }

    // Each call makes a new service, as a new start of the program would. Without a command it
    // plays the run that only shows due reminders; with one, the command is what the timer is
    // expected to carry.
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

    std::size_t pendingFiles() const {
        std::size_t count = 0;
        std::error_code ignored;
        // With the error code a folder that does not exist yet gives an empty walk, and so a count
        // of 0, instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator(data() / "reminders", ignored)) {
            count += entry.path().extension() == ".pending" ? 1 : 0;
        }
        return count;
    }

    // Declared before the bus, which is started with this folder's path, so that the bus is
    // destroyed first.
    TempFolder folder;
    std::optional<PrivateBus> bus;
};

} // namespace

TEST(DesktopNotificationsNoBus, ScheduleFailsWithTheReasonAndLogsNothing) {
    TempFolder folder;
    // An empty address would otherwise let the machine's real session bus in, through this
    // variable or through the usual socket in the runtime folder. The test's own folder has no
    // such socket.
    ScopedEnvironment noBus("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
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
        const Platform::ScheduleResult result = desktop.Schedule(reminder(now() + 60)).get();
        EXPECT_FALSE(result.Scheduled);
        EXPECT_NE(result.Problem.find("no session bus"), std::string::npos) << result.Problem;
        // Cancelling with no bus and nothing scheduled has to stay silent too; the reason for the
        // failure is given in the result alone.
        desktop.CancelAll();
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "reminders")) << "nothing is kept";
    }
}

TEST_F(DesktopNotificationsTest, ABusWithoutNotificationServerSchedulesNothing) {
    // The two flags choose what the fake offers on the bus: first the notification server, then
    // the service manager.
    FakeDesktop managerOnly(bus->Address(), false, true);
    ASSERT_TRUE(managerOnly.Ready());
    Platform::LogCapture log;
    // The temporary service lives until the end of this statement, so it is still there while
    // get() waits for the answer.
    const Platform::ScheduleResult result = service()->Schedule(reminder(now() + 60)).get();
    EXPECT_FALSE(result.Scheduled);
    EXPECT_NE(result.Problem.find("no notification server"), std::string::npos) << result.Problem;
    // A timer would be pointless if nothing can show the reminder, so none may be started although
    // the service manager is there.
    EXPECT_EQ(managerOnly.Count("StartTransientUnit"), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DesktopNotificationsTest, ShowsTheReminderAtItsDueTimeAndClosesItOnCancel) {
    FakeDesktop desktop(bus->Address(), true, false);
    ASSERT_TRUE(desktop.Ready());
    Platform::LogCapture log;
    auto notifications = service();
    // Two seconds leave at least one whole second in which the check for no early Notify can run.
    const std::int64_t due = now() + 2;
    ASSERT_TRUE(notifications->Schedule(reminder(due)).get().Scheduled);
    EXPECT_EQ(desktop.Count("Notify"), 0u);
    ASSERT_TRUE(WaitFor([&] { return desktop.Count("Notify") == 1; }, 10.0));
    const FakeDesktop::Call shown = desktop.Calls("Notify").front();
    EXPECT_GE(shown.At, std::chrono::system_clock::time_point(std::chrono::seconds(due)))
        << "not before its time";
    // The arguments in their printed form: program name, 0 for a notification that replaces no
    // other, small icon, title, body, no actions, the large icon as a hint, and -1 to leave the
    // display time to the server.
    EXPECT_EQ(shown.Arguments, "\"Tavorine\" 0 \"file://" + folder.Path().string() +
                                   "/data%20dir/icons/small_0.png\" \"Tavorine\" "
                                   "\"Débloquez la prochaine animation solitaire\" [] "
                                   "[{\"image-path\" <\"file://" +
                                   folder.Path().string() + "/data%20dir/icons/large_0.png\">}] -1");
    // Checked without waiting, so the file must be gone by the time the notification has arrived.
    EXPECT_EQ(pendingFiles(), 0u);

    notifications->CancelAll();
    // CancelAll returns before the bus call is made, so the call has to be waited for.
    ASSERT_TRUE(WaitFor([&] { return desktop.Count("CloseNotification") == 1; }, 10.0));
    EXPECT_EQ(desktop.Calls("CloseNotification").front().Arguments, "1") << "the id the server gave";
    // Without a service manager the reminder could not outlive the game: said once.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // Together with the total of one above, this rules out a second warning of another kind.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no user service manager"), 1);
}

TEST_F(DesktopNotificationsTest, WithoutAServiceManagerAWaitingRunOfTheProgramIsStarted) {
    FakeDesktop desktop(bus->Address(), true, false);
    ASSERT_TRUE(desktop.Ready());
    const std::filesystem::path started = folder.Path() / "started";
    // The shell takes the argument after its script as $0, so the file's path gets there without
    // being quoted inside the script. What the script writes is the bus address found in its
    // environment.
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
        // This program does not exist. The case that expects no warning can therefore pass only if
        // WaitCommand is the one that is started.
        options.ShowCommand = {"/no/such/program", "--show-reminders"};
        options.WaitCommand = c.Command;
        // Failing to start the waiting run costs a warning but not the reminder: the result is
        // still Scheduled. The due time an hour ahead keeps a notification from interfering.
        ASSERT_TRUE(DesktopNotifications(options).Schedule(reminder(now() + 3600)).get().Scheduled);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warnings);
        EXPECT_EQ(log.Count(LogLevel::Warning, "could not be started to wait for it"), c.Warnings);
    }
    // The started shell runs on its own, so its file may appear late. The line break comes from
    // echo.
    ASSERT_TRUE(WaitFor([&] { return ReadFile(started) == bus->Address() + "\n"; }, 10.0))
        << "it reaches the same bus";
}

TEST_F(DesktopNotificationsTest, CancelBeforeTheDueTimeShowsNothing) {
    FakeDesktop desktop(bus->Address(), true, true);
    ASSERT_TRUE(desktop.Ready());
    auto notifications = service();
    ASSERT_TRUE(notifications->Schedule(reminder(now() + 1)).get().Scheduled);
    ASSERT_EQ(pendingFiles(), 1u);
    notifications->CancelAll();
    ASSERT_TRUE(WaitFor([&] { return desktop.Count("StopUnit") == 1; }, 10.0));
    EXPECT_EQ(pendingFiles(), 0u);
    // Arguments are kept in printed form, so the unit's name begins with a quotation mark. A
    // position of 0 means the text starts with the given name.
    EXPECT_EQ(desktop.Calls("StopUnit").front().Arguments.find("\"tavorine-reminder-"), 0u);
    // A cancel asked for before the schedule was answered, with no file to take away.
    Platform::LogCapture log;
    // Neither a data folder nor a command is set, so this reminder exists only in the service's
    // memory and the cancel has to find it there.
    DesktopNotifications::Options noFolder;
    noFolder.BusAddress = bus->Address();
    DesktopNotifications memoryOnly(noFolder);
    std::future<Platform::ScheduleResult> answer = memoryOnly.Schedule(reminder(now() + 1));
    // Called before the answer is collected. The schedule may still succeed, as checked below, but
    // its reminder must not appear afterwards.
    memoryOnly.CancelAll();
    EXPECT_TRUE(answer.get().Scheduled);
    // Both reminders of this test were due within a second of being scheduled, so after two and a
    // half seconds one that escaped its cancel would have been shown.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_EQ(desktop.Count("Notify"), 0u);
}

TEST_F(DesktopNotificationsTest, AReminderOutlivesTheGameThroughATimerThatRunsTheProgram) {
    FakeDesktop desktop(bus->Address(), true, true);
    ASSERT_TRUE(desktop.Ready());
    Platform::LogCapture log;
    const std::int64_t due = now() + 3600;
    {
        // The inner block destroys the service, which stands for the game being closed while its
        // reminder is an hour away.
        auto game = service();
        ASSERT_TRUE(game->Schedule(reminder(due)).get().Scheduled);
    } // the game ends
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_EQ(desktop.Count("StartTransientUnit"), 1u);
    const std::string timer = desktop.Calls("StartTransientUnit").front().Arguments;
    EXPECT_EQ(timer.find("\"tavorine-reminder-" + std::to_string(due) + "-"), 0u) << timer;
    // The parts that matter in the timer: an exact calendar time, an accuracy of 1000000
    // microseconds (one second, where systemd would otherwise allow itself a minute), removal once
    // it has elapsed, and the command with its arguments kept apart and free of variable
    // expansion. The bus address goes along so that the later run reaches the same bus.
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
    // The expected timer above was built with CalendarTime itself, so the format is checked here
    // against a fixed value.
    EXPECT_EQ(Platform::SessionBus::CalendarTime(0), "1970-01-01 00:00:00 UTC");
    EXPECT_EQ(desktop.Count("Notify"), 0u);

    // The timer's run of the program: not before the due time, once at it.
    EXPECT_EQ(service(false)->ShowDue(due - 1), 0);
    EXPECT_EQ(service(false)->ShowDue(due), 1);
    // This is yet another service object, so that the reminder was already shown must have been
    // recorded on disk.
    EXPECT_EQ(service(false)->ShowDue(due + 5), 0) << "shown once";
    ASSERT_EQ(desktop.Count("Notify"), 1u);
    EXPECT_NE(
        desktop.Calls("Notify").front().Arguments.find("\"Débloquez la prochaine animation solitaire\""),
        std::string::npos);

    // A later start that finds the collection complete takes the shown reminder away.
    service()->CancelAll();
    // No waiting is needed: the temporary service finishes its cancel before its destructor
    // returns. The id it closes was received by a different object, so it too comes from the data
    // folder.
    ASSERT_EQ(desktop.Count("CloseNotification"), 1u);
    EXPECT_EQ(desktop.Calls("CloseNotification").front().Arguments, "1");
}

// A bus that takes the connection and never answers: the game's thread must not wait on it, not
// for the reminder and not for the ten shown reminders a complete collection takes away.
TEST(DesktopNotificationsSilentBus, NeitherScheduleNorCancelWaitsForTheBus) {
    TempFolder folder;
    SilentBus silent(folder.Path() / "silent");
    ASSERT_FALSE(silent.Address().empty());
    // Opened on the folder the service will use under its DataDirectory, so the test can prepare
    // shown reminders and watch them disappear.
    Platform::ReminderStore store(folder.Path() / "reminders");
    // Each reminder goes through the steps of a real one, added, claimed and then marked as shown
    // under the server's id, here 1 to 10.
    for (int i = 1; i <= 10; ++i) {
        const std::string id = "100-1-" + std::to_string(i);
        ASSERT_TRUE(store.Add({id, 100, "Tavorine", "Tavorine", "body", "", ""}));
        ASSERT_TRUE(store.Claim(id));
        store.MarkShown(id, static_cast<std::uint32_t>(i));
    }
    DesktopNotifications::Options options;
    options.BusAddress = silent.Address();
    options.DataDirectory = folder.Path();
    auto notifications = std::make_unique<DesktopNotifications>(options);
    std::future<Platform::ScheduleResult> answer = notifications->Schedule(reminder(now() + 60));
    notifications->CancelAll();
    // Both returned while the bus's thread still waits for the bus to let it in.
    EXPECT_NE(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(store.ShownIds().size(), 10u) << "the cancel is done on the bus's thread";

    // Blocks until the service gives up on the bus, which then comes back as an ordinary failure.
    const Platform::ScheduleResult result = answer.get();
    EXPECT_FALSE(result.Scheduled);
    EXPECT_NE(result.Problem.find("did not answer"), std::string::npos) << result.Problem;
    // The destructor waits for the cancel that is still queued, so the store may be read only
    // after this.
    notifications.reset();
    EXPECT_TRUE(store.ShownIds().empty()) << "the cancel was done before the service went";
    // Had the reminder and the ten closings each tried the bus anew, every one of them would have
    // cost its own wait.
    EXPECT_EQ(silent.Connections(), 1u) << "the bus is tried once";
}

TEST(DesktopNotificationsNoBus, ADeliveryTimeOutOfRangeIsRefusedAtOnce) {
    TempFolder folder;
    DesktopNotifications::Options options;
    options.BusAddress = "unix:path=" + (folder.Path() / "none").string();
    options.DataDirectory = folder.Path();
    DesktopNotifications desktop(options);
    for (const std::int64_t due :
         {std::int64_t{-1}, std::int64_t{1} << 62, std::numeric_limits<std::int64_t>::min()}) {
        std::future<Platform::ScheduleResult> answer = desktop.Schedule(reminder(due));
        // The range is checked before the bus is involved: the answer is there at once, and its
        // reason is the delivery time although this bus does not exist either.
        ASSERT_EQ(answer.wait_for(std::chrono::seconds(0)), std::future_status::ready) << due;
        const Platform::ScheduleResult result = answer.get();
        EXPECT_FALSE(result.Scheduled);
        EXPECT_EQ(result.Problem, "its delivery time is out of range");
    }
}

// Five starts and quits within a minute: one reminder waits, with one timer, and one notification
// comes.
TEST_F(DesktopNotificationsTest, EachStartReplacesTheEarlierReminderAndItsTimer) {
    FakeDesktop desktop(bus->Address(), true, true);
    ASSERT_TRUE(desktop.Ready());
    Platform::LogCapture log;
    // Each round makes and destroys its own service, so the reminder to be replaced is known only
    // from the data folder.
    for (int start = 0; start < 5; ++start) {
        ASSERT_TRUE(service()->Schedule(reminder(now() + 60)).get().Scheduled);
    }
    EXPECT_EQ(pendingFiles(), 1u);
    const auto started = desktop.Calls("StartTransientUnit");
    const auto stopped = desktop.Calls("StopUnit");
    ASSERT_EQ(started.size(), 5u);
    // One fewer than started, since the first start finds nothing to replace.
    ASSERT_EQ(stopped.size(), 4u);
    for (std::size_t i = 0; i < stopped.size(); ++i) {
        // The first argument, up to the first space, is the unit's name with its quotation marks.
        // Matching stop i with start i shows that each start stops exactly the timer of the one
        // before, leaving the fifth running.
        const std::string unit = started[i].Arguments.substr(0, started[i].Arguments.find(' '));
        EXPECT_EQ(stopped[i].Arguments, unit + " \"replace\"");
    }
    // Two minutes ahead is past the due time of all five, so an earlier reminder left behind would
    // raise the count above 1.
    EXPECT_EQ(service(false)->ShowDue(now() + 120), 1);
    EXPECT_EQ(desktop.Count("Notify"), 1u);
}

// The first start schedules its reminder before the pictures are written; the reminder names them
// and carries those there when it is shown. A kept file's icon paths are passed on only when they
// are pictures of the icon folder.
TEST_F(DesktopNotificationsTest, TheRemindersIconsAreTheGamesOwnPicturesWhenItIsShown) {
    FakeDesktop desktop(bus->Address(), true, false);
    ASSERT_TRUE(desktop.Ready());
    Platform::LogCapture log;
    // Removes the pictures made by SetUp, so that scheduling has to cope without an icon folder.
    std::filesystem::remove_all(data() / "icons");
    auto notifications = service();
    ASSERT_TRUE(notifications->Schedule(reminder(now() + 1)).get().Scheduled);
    // The pictures come back after the schedule was answered, before the test waits for the
    // notification.
    std::filesystem::create_directories(data() / "icons");
    WriteFile(data() / "icons" / "small_0.png", "png");
    WriteFile(data() / "icons" / "large_0.png", "png");
    ASSERT_TRUE(WaitFor([&] { return desktop.Count("Notify") == 1; }, 10.0));
    const std::string icons = "file://" + folder.Path().string() + "/data%20dir/icons/";
    EXPECT_EQ(desktop.Calls("Notify").front().Arguments,
              "\"Tavorine\" 0 \"" + icons +
                  "small_0.png\" \"Tavorine\" "
                  "\"Débloquez la prochaine animation solitaire\" [] [{\"image-path\" <\"" +
                  icons + "large_0.png\">}] -1");

    // The link itself has the name and place of an icon, but it leads to a file outside the
    // folder.
    std::filesystem::create_symlink("/etc/passwd", data() / "icons" / "link_0.png");
    // An address that is not passed on does not hold back the reminder; Sent tells only whether
    // its icon goes with it. In the fourth case %2F stands for a slash, so the path climbs out of
    // the folder only once it is decoded.
    const struct {
        const char* What;
        std::string Uri;
        bool Sent;
    } cases[] = {
        {"the game's own", icons + "small_0.png", true},
        {"a file elsewhere", "file:///etc/passwd", false},
        {"a plain path", "/etc/passwd", false},
        {"out of the folder", icons + "..%2F..%2Fsecret.png", false},
        {"up from the folder", icons + "../x.png", false},
        {"a link in the folder", icons + "link_0.png", false},
        {"a picture that is not there", icons + "gone_0.png", false},
        {"another scheme", "http://127.0.0.1/small_0.png", false},
    };
    Platform::ReminderStore store(data() / "reminders");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::size_t before = desktop.Count("Notify");
        // The due time of 1 is long past, so the next ShowDue takes the reminder at once. The same
        // id can be added in each round because the one before has been shown by then.
        ASSERT_TRUE(store.Add({"1-1-1", 1, "Tavorine", "Tavorine", "body", c.Uri, c.Uri}));
        ASSERT_EQ(service(false)->ShowDue(now()), 1);
        ASSERT_EQ(desktop.Count("Notify"), before + 1);
        // A refused address leaves the small icon empty and the hints without an image-path entry,
        // while title and body stay as they were.
        const std::string sent = c.Sent ? c.Uri : "";
        EXPECT_EQ(desktop.Calls("Notify").back().Arguments,
                  "\"Tavorine\" 0 \"" + sent + "\" \"Tavorine\" \"body\" [] [" +
                      (c.Sent ? "{\"image-path\" <\"" + sent + "\">}" : "") + "] -1");
    }
}
