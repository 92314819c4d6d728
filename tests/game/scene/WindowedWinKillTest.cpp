// The whole program in a window, where a display and xdotool exist (Xvfb will do): the last King
// is tapped with the pointer, the program is killed at a chosen moment of its celebration, and the
// next start is watched. Skipped without a display.

#include "game/scene/SceneTestSupport.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "controller/PlayerProfile.h"
#include "model/PlayerProfileModelJson.h"
#include "platform/SqlitePreferenceStore.h"

namespace SceneTest {
namespace {

using Clock = std::chrono::steady_clock;
using Quorvel::Controller::PlayerProfile;

const std::filesystem::path PROGRAM = std::filesystem::path(TAVORINE_BINARY_DIR) / "tavorine";

const char* const READY = "GameManager.StartupRoutine - the board is ready";
const char* const PRESENTED = "Engine.Host - first frame presented";
const char* const WIN_SAVED = "Game.SaveGameModel - Saved game written";
const char* const UNLOCK_STORED = "AnimationCanvas.PlayAnimationObject";
const char* const POPUP = "WinAnimationManager.OnAnimationEnded - the win popup comes up";

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
            out.append(buffer, n);
        }
        pclose(pipe);
    }
    return out;
}

class WindowedWinKillTest : public SceneFixture {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(PROGRAM)) {
            GTEST_SKIP() << "the program is not built";
        }
        if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "no DISPLAY or no xdotool";
        }
        folder = std::filesystem::temp_directory_path() / ("tavorine-kill-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        Stop();
        std::filesystem::remove_all(folder);
    }

    // Where the King lies in the program's window (top-left origin), found on the same board laid
    // out in a scene of the same size.
    std::pair<int, int> KingInWindow() {
        SaveBoard(ONE_TO_GO);
        BuildScene();
        const Engine::Vector2 at = GrabPoint(*ViewOf("KD"));
        return {static_cast<int>(at.X), HEIGHT - static_cast<int>(at.Y)};
    }

    void StoreBoard() {
        auto stored = Platform::SqlitePreferenceStore::Open(folder / "data");
        ASSERT_NE(stored, nullptr);
        stored->SetString(Game::PLAYER_PREF_SAVE_JSON, SavedGameText(ONE_TO_GO));
        ASSERT_TRUE(stored->Save());
    }

    // What the store holds once the program is gone: the game is won, and the unlocked indices.
    std::pair<bool, std::vector<std::int32_t>> Stored() {
        auto stored = Platform::SqlitePreferenceStore::Open(folder / "data");
        if (stored == nullptr) {
            return {};
        }
        auto game = Quorvel::Model::GameModelJson::Read(stored->GetString(Game::PLAYER_PREF_SAVE_JSON));
        auto profile = Quorvel::Model::PlayerProfileModelJson::Read(
            stored->GetString(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE, "{}"));
        return {game && Game(std::move(*game)).IsWon(),
                profile ? profile->UnlockedAnimationsIndex : std::vector<std::int32_t>{}};
    }

    // Starts the program in a window; its information lines go to `log`.
    void Launch(const std::filesystem::path& logFile) {
        log = logFile;
        // Nothing of an earlier run may be read as this one's.
        std::filesystem::remove(log);
        const std::string data = (folder / "data").string();
        const std::string program = PROGRAM.string();
        child = fork();
        if (child == 0) {
            const int err = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int null = ::open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(err, 2);
            execl(program.c_str(), program.c_str(), "--size", "540x960", "--data-dir", data.c_str(),
                  "--random-seed", "3", "--verbose", static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(child, 0);
    }
    // Polls the program's lines until `text` shows up (true) or the time runs out.
    bool WaitFor(const std::string& text, double seconds = 60.0) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            if (Lines().find(text) != std::string::npos) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    std::string Lines() const { return ReadFile(log); }
    void Kill() {
        ASSERT_GT(child, 0);
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        child = -1;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the program ended by itself";
    }
    void Stop() {
        if (child > 0) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            child = -1;
        }
    }
    void TapInWindow(std::pair<int, int> at) {
        const std::string window = Shell("timeout 30 xdotool search --sync --pid " + std::to_string(child) +
                                         " 2>/dev/null | head -n 1");
        ASSERT_FALSE(window.empty()) << "no window of the program";
        Shell("xdotool mousemove --window " + window.substr(0, window.find('\n')) + " " +
              std::to_string(at.first) + " " + std::to_string(at.second) + " click 1");
    }

    std::filesystem::path folder;
    std::filesystem::path log;
    pid_t child = -1;
};

// Killed 0.7 s after the winning tap (the unlock is not stored yet), or once the unlocked animation
// plays (it is): either way the next start unlocks exactly one animation in all and shows the popup.
TEST_F(WindowedWinKillTest, AWinSurvivesAKillAtAnyMomentOfItsCelebration) {
    const std::pair<int, int> king = KingInWindow();
    DropScene();
    for (bool afterUnlock : {false, true}) {
        SCOPED_TRACE(afterUnlock ? "killed after the unlock" : "killed before the unlock");
        std::filesystem::remove_all(folder / "data");
        StoreBoard();
        Launch(folder / (std::string("first-") + (afterUnlock ? "after" : "before") + ".log"));
        ASSERT_TRUE(WaitFor(READY) && WaitFor(PRESENTED)) << Lines();
        TapInWindow(king);
        const auto tapped = Clock::now();
        ASSERT_TRUE(WaitFor(WIN_SAVED, 10.0)) << "the tap did not win : " << Lines();
        if (afterUnlock) {
            ASSERT_TRUE(WaitFor(UNLOCK_STORED, 20.0)) << Lines();
        } else {
            std::this_thread::sleep_until(tapped + std::chrono::milliseconds(700));
            ASSERT_EQ(Lines().find("WinAnimationManager.ShowAnimation"), std::string::npos)
                << "the kill came too late";
        }
        Kill();
        auto [won, unlocked] = Stored();
        EXPECT_TRUE(won);
        EXPECT_EQ(unlocked.size(), afterUnlock ? 1u : 0u);

        Launch(folder / (std::string("second-") + (afterUnlock ? "after" : "before") + ".log"));
        ASSERT_TRUE(WaitFor(POPUP)) << Lines();
        const std::string second = Lines();
        Stop();
        EXPECT_EQ(second.find(UNLOCK_STORED) != std::string::npos, !afterUnlock) << second;
        auto [stillWon, unlockedAfter] = Stored();
        EXPECT_TRUE(stillWon);
        EXPECT_EQ(unlockedAfter.size(), 1u);
        if (afterUnlock) {
            EXPECT_EQ(unlockedAfter, unlocked);
        }
    }
}

} // namespace
} // namespace SceneTest
