// The store must survive being killed at any moment: a child process saves again and again and is
// killed with SIGKILL at a random moment; the store must then hold a value that was saved, whole.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <random>
#include <thread>

#include "TestSupport.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

using Platform::SqlitePreferenceStore;

constexpr int ROUNDS = 25;
constexpr int MAX_DELAY_MICROSECONDS = 8000;
constexpr int FIRST_SAVE_TIMEOUT_MS = 20000;

// As big as a long saved game; its text depends on the counter so that a mix of two saves shows.
std::string bigValue(int counter) {
    const std::string mark = std::to_string(counter);
    return mark + std::string(450 * 1024, static_cast<char>('a' + counter % 26)) + mark;
}

// Parses the whole text as a positive number; -1 otherwise.
int parseCounter(const std::string& text) {
    int value = -1;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value > 0 ? value : -1;
}

// The child: continues the counter from what is stored, and after each completed Save reports the
// saved counter through the pipe. Never returns.
[[noreturn]] void saveForever(const std::filesystem::path& folder, int reportFd) {
    auto store = SqlitePreferenceStore::Open(folder);
    if (!store) {
        _exit(2);
    }
    const std::string stored = store->GetString("k", "0");
    int counter = stored == "0" ? 0 : parseCounter(stored);
    if (counter < 0) {
        _exit(3);
    }
    for (;;) {
        ++counter;
        store->SetString("k", std::to_string(counter));
        // Two large values, so that a commit split between keys would show.
        store->SetString("big-a", bigValue(counter));
        store->SetString("big-z", bigValue(counter + 1));
        // A key that comes and goes checks that deletions commit with the rest.
        if (counter % 2 == 0) {
            store->SetString("even", "yes");
        } else {
            store->DeleteKey("even");
        }
        if (!store->Save()) {
            _exit(4);
        }
        if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) {
            _exit(5);
        }
    }
}

// Reads one report; false at the end of the pipe or after the timeout.
bool readReport(int fd, int timeoutMs, int& counter) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) {
        return false;
    }
    ssize_t got;
    do {
        got = read(fd, &counter, sizeof counter);
    } while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof counter);
}

TEST(StoreKillTest, EveryKillLeavesTheLastSavedValues) {
    PlatformTest::TempFolder folder;
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, MAX_DELAY_MICROSECONDS);
    int previousConfirmed = 0;

    for (int round = 0; round < ROUNDS; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            saveForever(folder.Path(), pipeFds[1]);
        }
        close(pipeFds[1]);

        int confirmed = 0;
        const bool firstSave = readReport(pipeFds[0], FIRST_SAVE_TIMEOUT_MS, confirmed);
        if (firstSave) {
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        for (int report; readReport(pipeFds[0], 0, report);) {
            confirmed = report;
        }
        close(pipeFds[0]);
        ASSERT_TRUE(firstSave) << "the child never completed a save (exit " << WEXITSTATUS(status) << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself";
        ASSERT_GT(confirmed, previousConfirmed);

        Platform::LogCapture log;
        auto store = SqlitePreferenceStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().Text;
        const int stored = parseCounter(store->GetString("k"));
        // Every confirmed save is there; at most the one in flight at the kill went further.
        ASSERT_TRUE(stored == confirmed || stored == confirmed + 1)
            << "stored " << store->GetString("k").substr(0, 40) << ", last confirmed " << confirmed;
        const std::string bigA = store->GetString("big-a");
        const std::string bigZ = store->GetString("big-z");
        EXPECT_TRUE(bigA == bigValue(stored)) << "big-a begins " << bigA.substr(0, 12) << " for " << stored;
        EXPECT_TRUE(bigZ == bigValue(stored + 1))
            << "big-z begins " << bigZ.substr(0, 12) << " for " << stored;
        EXPECT_EQ(store->HasKey("even"), stored % 2 == 0);
        previousConfirmed = stored;
    }
}

} // namespace
