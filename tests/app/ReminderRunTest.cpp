// The run a reminder's timer starts: the built program with --show-reminders shows the reminders
// kept in its data directory that are due, on the session bus it is given, and nothing else.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/FakeDesktop.h"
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

// Runs the program with exactly this environment; its exit status, or -1.
int runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
               const std::filesystem::path& errors) {
    std::vector<std::string> argvText = {PROGRAM.string()};
    argvText.insert(argvText.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& a : argvText) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> envText = environment;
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
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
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
