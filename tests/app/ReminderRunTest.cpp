// The run a reminder's timer starts: the built program with --show-reminders shows the reminders
// kept in its data directory that are due, on the session bus it is given, and nothing else.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/DesktopNotifications.h"
#include "platform/FakeDesktop.h"
#include "platform/Log.h"
#include "platform/ReminderStore.h"
#include "platform/TestSupport.h"

using namespace PlatformTest;

namespace {

const std::filesystem::path PROGRAM = std::filesystem::path(TAVORINE_BINARY_DIR) / "tavorine";

std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Runs the program with exactly this environment (and the sanitizers' settings of this one); its
// exit status, or -1 when it could not run or had to be stopped after `limitSeconds`.
int runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::filesystem::path& errors, int limitSeconds = 120) {
    std::vector<std::string> argvText = {PROGRAM.string()};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText = environment;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name)) {
            envText.push_back(std::string(name) + "=" + value);
        }
    }
    std::vector<char*> envp;
    for (std::string& e : envText) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, PROGRAM.c_str(), &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    const bool ended = WaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, limitSeconds);
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The runs of the program that wait for the reminders of this data folder.
int waitingRuns(const std::filesystem::path& data) {
    int count = 0;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        std::string line = ReadFile(entry.path() / "cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        count += line.find(" " + data.string() + " --show-reminders --wait") != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace

// The built program, a private session bus and a desktop on it that answers notifications; a test
// skips without the program or dbus-daemon.
class ReminderRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(PROGRAM) || FindProgram("dbus-daemon").empty()) {
            GTEST_SKIP() << "needs the built program and dbus-daemon";
        }
        bus.emplace(folder.Path());
        ASSERT_FALSE(bus->Address().empty());
        desktop.emplace(bus->Address(), true, false);
        ASSERT_TRUE(desktop->Ready());
    }

    TempFolder folder;
    std::optional<PrivateBus> bus;
    std::optional<FakeDesktop> desktop;
};

TEST_F(ReminderRun, ShowsTheDueRemindersOnTheBusItIsGiven) {
    const std::filesystem::path data = folder.Path() / "data";
    Platform::ReminderStore store(data / "reminders");
    const std::int64_t t = now();
    ASSERT_TRUE(store.Add(
        {"due", t - 5, "Tavorine", "Tavorine", "Débloquez la prochaine animation solitaire", "", ""}));
    ASSERT_TRUE(store.Add({"later", t + 3600, "Tavorine", "Later", "not yet", "", ""}));

    const std::vector<std::string> arguments = {"--data-dir", data.string(), "--show-reminders"};
    const std::filesystem::path errors = folder.Path() / "errors.txt";
    EXPECT_EQ(runProgram(arguments, {"DBUS_SESSION_BUS_ADDRESS=" + bus->Address()}, errors), 0);
    ASSERT_EQ(desktop->Count("Notify"), 1u) << ReadFile(errors);
    EXPECT_EQ(desktop->Calls("Notify").front().Arguments,
              "\"Tavorine\" 0 \"\" \"Tavorine\" \"Débloquez la prochaine animation solitaire\" [] [] -1");
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_EQ(store.Pending().front().Id, "later");
    EXPECT_EQ(store.ShownIds(), std::vector<std::uint32_t>{1});

    // Run again, and once with no bus at all: nothing more is shown, the run still ends well.
    EXPECT_EQ(runProgram(arguments, {"DBUS_SESSION_BUS_ADDRESS=" + bus->Address()}, errors), 0);
    EXPECT_EQ(runProgram(arguments, {"XDG_RUNTIME_DIR=" + folder.Path().string()}, errors), 0);
    EXPECT_EQ(desktop->Count("Notify"), 1u);
    EXPECT_EQ(ReadFile(errors).find("warning"), std::string::npos) << ReadFile(errors);
}

TEST_F(ReminderRun, WaitsForEachReminderAndEndsWhenTheyAreCancelled) {
    const std::filesystem::path data = folder.Path() / "data";
    Platform::ReminderStore store(data / "reminders");
    const std::filesystem::path errors = folder.Path() / "errors.txt";
    const std::vector<std::string> arguments = {"--data-dir", data.string(), "--show-reminders", "--wait"};
    const std::vector<std::string> environment = {"DBUS_SESSION_BUS_ADDRESS=" + bus->Address()};

    const std::int64_t due = now() + 2;
    ASSERT_TRUE(store.Add({"soon", due, "Tavorine", "Tavorine", "body", "", ""}));
    EXPECT_EQ(runProgram(arguments, environment, errors), 0);
    ASSERT_EQ(desktop->Count("Notify"), 1u) << ReadFile(errors);
    EXPECT_GE(desktop->Calls("Notify").front().At,
              std::chrono::system_clock::time_point(std::chrono::seconds(due)));

    // A reminder an hour away, cancelled (its file removed) while the run waits for it.
    ASSERT_TRUE(store.Add({"later", now() + 3600, "Tavorine", "Tavorine", "body", "", ""}));
    std::thread cancel([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        store.RemoveAll();
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(runProgram(arguments, environment, errors), 0);
    cancel.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(60))
        << "it did not wait the hour";
    EXPECT_EQ(desktop->Count("Notify"), 1u);
}

// What a kept file holds is not trusted: a pipe, a device, a due time out of every range, markup
// and paths elsewhere can neither hold up the run nor reach the server.
TEST_F(ReminderRun, KeptFilesThatAreNotTheGamesOwnAreNotShownAsTheyStand) {
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path reminders = data / "reminders";
    std::filesystem::create_directories(reminders);
    ASSERT_EQ(mkfifo((reminders / "100-1-1.pending").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", reminders / "100-1-2.pending");
    WriteFile(reminders / "100-1-3.pending",
              R"({"Id":"100-1-3","Due":1e300,"ApplicationName":"Tavorine","Title":"Far","Body":"away"})");
    const std::int64_t due = now() - 5;
    WriteFile(reminders / "100-1-4.pending",
              R"({"Id":"100-1-4","Due":)" + std::to_string(due) +
                  R"(,"ApplicationName":"Tavorine","Title":"Tavorine","Body":"<a href=\"x\">Open</a>"})");
    WriteFile(reminders / "100-1-5.pending",
              R"({"Id":"100-1-5","Due":)" + std::to_string(due) +
                  R"(,"ApplicationName":"Tavorine","Title":"Tavorine","Body":"body",)"
                  R"("ApplicationIcon":"file:///etc/passwd","ImagePath":"/etc/passwd"})");

    const std::filesystem::path errors = folder.Path() / "errors.txt";
    EXPECT_EQ(runProgram({"--data-dir", data.string(), "--show-reminders", "--wait"},
                         {"DBUS_SESSION_BUS_ADDRESS=" + bus->Address()}, errors, 60),
              0)
        << ReadFile(errors);
    ASSERT_EQ(desktop->Count("Notify"), 1u) << ReadFile(errors);
    EXPECT_EQ(desktop->Calls("Notify").front().Arguments,
              "\"Tavorine\" 0 \"\" \"Tavorine\" \"body\" [] [] -1");
}

// Five starts and quits within a minute, with no service manager: one waiting run, one
// notification.
TEST_F(ReminderRun, FiveStartsLeaveOneWaitingRunAndOneNotification) {
    const std::filesystem::path data = folder.Path() / "data";
    Platform::LogCapture quiet;
    Platform::DesktopNotifications::Options options;
    options.BusAddress = bus->Address();
    options.DataDirectory = data;
    options.ShowCommand = {PROGRAM.string(), "--data-dir", data.string(), "--show-reminders"};
    options.WaitCommand = {PROGRAM.string(), "--data-dir", data.string(), "--show-reminders", "--wait"};
    Platform::LocalNotification reminder;
    reminder.Title = "Tavorine";
    reminder.Body = "Débloquez la prochaine animation solitaire";
    const std::int64_t due = now() + 4;
    for (int start = 0; start < 5; ++start) {
        reminder.DeliveryTime = due;
        Platform::DesktopNotifications game(options);
        ASSERT_TRUE(game.Schedule(reminder).get().Scheduled);
    }
    EXPECT_EQ(Platform::ReminderStore(data / "reminders").Pending().size(), 1u);
    // A run started while the first one was still starting finds it waiting and ends.
    EXPECT_TRUE(WaitFor([&] { return waitingRuns(data) == 1; }, 30.0)) << waitingRuns(data);
    ASSERT_TRUE(WaitFor([&] { return desktop->Count("Notify") >= 1; }, 60.0));
    EXPECT_TRUE(WaitFor([&] { return waitingRuns(data) == 0; }, 30.0)) << "it ends once it has shown it";
    EXPECT_EQ(desktop->Count("Notify"), 1u);
}

// A bus that accepts and stays silent: the window still opens (the video system would wait on it
// without limit) and the game runs its frames. Needs a display.
TEST(ReminderRunWindow, ASilentBusKeepsNeitherTheWindowShutNorTheGameRunning) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || !std::filesystem::exists(PROGRAM)) {
        GTEST_SKIP() << "needs a display and the built program";
    }
    TempFolder folder;
    SilentBus silent(folder.Path() / "silent");
    ASSERT_FALSE(silent.Address().empty());
    const std::filesystem::path data = folder.Path() / "data";
    const std::filesystem::path errors = folder.Path() / "errors.txt";
    EXPECT_EQ(runProgram({"--data-dir", data.string(), "--frames", "20"},
                         {std::string("DISPLAY=") + display, "DBUS_SESSION_BUS_ADDRESS=" + silent.Address(),
                          "SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + folder.Path().string()},
                         errors, 40),
              0)
        << ReadFile(errors);
    EXPECT_NE(ReadFile(data / "tavorine.log").find("first frame presented"), std::string::npos);
}
