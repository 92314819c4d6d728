// Runs the built program headless, as a player's machine without a display would: it starts the
// board, writes the screenshot and exits cleanly.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "controller/Game.h"
#include "engine/PngFixtures.h"
#include "engine/render/PictureFile.h"
#include "game/scene/SceneTestSupport.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TestSupport.h"

namespace {

const std::filesystem::path PROGRAM = std::filesystem::path(TAVORINE_BINARY_DIR) / "tavorine";

struct Outcome {
    std::string Err;
    int Status = -1;
};

// Runs the program with its information lines on standard error (--verbose), which the tests read.
Outcome RunProgram(const std::string& arguments, const std::filesystem::path& program = PROGRAM) {
    Outcome result;
    // A program that hangs fails the test instead of holding it up.
    const std::string command =
        "timeout 120 " + program.string() + " --verbose " + arguments + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        result.Err.append(buffer, n);
    }
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(PROGRAM)) {
            GTEST_SKIP() << "the program is not built";
        }
        folder = std::filesystem::temp_directory_path() / ("tavorine-run-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

TEST_F(ProgramRunTest, HeadlessRunDrawsTheBoardIntoTheScreenshot) {
    // A large window: one textured triangle over it would crash the software renderer, and
    // tiles that merely touch would leave seams of the black background.
    const std::filesystem::path shot = folder / "board.png";
    Outcome run =
        RunProgram("--headless --frames 20 --size 1080x1920 --skin " + (folder / "no-such-skin").string() +
                   " --data-dir " + (folder / "data").string() + " --screenshot " + shot.string());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find("Missing folder, using the generated skin"), std::string::npos) << run.Err;
    std::shared_ptr<Engine::Picture> picture = Engine::PictureFile::Load(shot.string());
    ASSERT_NE(picture, nullptr);
    ASSERT_EQ(picture->Width(), 1080);
    ASSERT_EQ(picture->Height(), 1920);
    int background = 0;
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            const std::uint32_t p = picture->At(x, y);
            background += Engine::Picture::Red(p) == 0 && Engine::Picture::Green(p) == 0 &&
                          Engine::Picture::Blue(p) == 0;
        }
    }
    EXPECT_EQ(background, 0);
    // Felt in the middle of the board, a card's white face in the first column.
    const std::uint32_t felt = picture->At(540, 1600);
    EXPECT_GT(Engine::Picture::Green(felt), Engine::Picture::Red(felt) + 30);
    const std::uint32_t face = picture->At(24, 450);
    EXPECT_GT(Engine::Picture::Red(face), 180);
    EXPECT_GT(Engine::Picture::Blue(face), 180);
    EXPECT_TRUE(std::filesystem::exists(folder / "data"));
}

// A skin folder with a picture cut inside a chunk and one far too large: the program starts, each
// is refused with one warning, and the log stays short.
TEST_F(ProgramRunTest, DamagedSkinPicturesCannotHoldUpTheStart) {
    const std::filesystem::path skin = folder / "skin";
    std::filesystem::create_directories(skin);
    const EngineTest::Bytes png = EngineTest::PngWithAncillaryChunk(
        Engine::Picture(40, 64, Engine::Picture::Pack(220, 20, 20)), folder / "scratch.png");
    EngineTest::WriteBytes(skin / "Heart_1.png", EngineTest::CutInsideAncillaryChunk(png));
    EngineTest::WriteBytes(skin / "CardBack.png", EngineTest::WithHeaderSize(png, 20000, 20000));
    EngineTest::WriteBytes(skin / "Heart_2.png", png);
    Outcome run = RunProgram("--headless --frames 5 --size 540x960 --skin " + skin.string() + " --data-dir " +
                             (folder / "data").string());
    EXPECT_EQ(run.Status, 0) << run.Err.substr(0, 2000);
    auto count = [&](const std::string& text) {
        int n = 0;
        for (std::size_t at = run.Err.find(text); at != std::string::npos; at = run.Err.find(text, at + 1)) {
            ++n;
        }
        return n;
    };
    EXPECT_EQ(count("Unreadable picture, using the generated one : Heart_1 : "), 1);
    EXPECT_EQ(count("Unreadable picture, using the generated one : CardBack : "), 1);
    EXPECT_EQ(count("Pictures taken from the folder : 1"), 1);
    EXPECT_LT(run.Err.size(), 64u * 1024u);
}

// A data folder that cannot be written holds a saved game: the program restores it instead of
// dealing a new one, plays on in memory and says once on screen that progress cannot be saved.
TEST_F(ProgramRunTest, AReadOnlyDataFolderRestoresTheSavedGame) {
    const std::filesystem::path data = folder / "data";
    {
        auto store = Platform::SqlitePreferenceStore::Open(data);
        ASSERT_NE(store, nullptr);
        store->SetString(
            Quorvel::Controller::Game::PLAYER_PREF_SAVE_JSON,
            SceneTest::SavedGameText({{"KC", "QD", "#4D 7D", "8S", "KH", "#3S 2H", "#9D QS"}, {}, ""}));
        ASSERT_TRUE(store->Save());
    }
    std::filesystem::permissions(folder, std::filesystem::perms::all);
    // Run as another user, the program must be reachable by that user wherever the build lies.
    const std::filesystem::path program = folder / "tavorine";
    std::filesystem::copy_file(PROGRAM, program);
    const std::string err = PlatformTest::RunWithoutWriteAccess(data, [&] {
        return RunProgram("--headless --frames 10 --size 540x960 --data-dir " + data.string(), program).Err;
    });
    EXPECT_NE(err.find("SqlitePreferenceStore.Open - the database cannot be written"), std::string::npos)
        << err;
    EXPECT_NE(err.find("DefaultServices.Install - preferences are kept in memory only"), std::string::npos);
    EXPECT_NE(err.find("UnsavedProgressNotice.Start - Notice shown"), std::string::npos);
    EXPECT_EQ(err.find("GameManager.StartNewGame"), std::string::npos) << "a new game was dealt";
    EXPECT_EQ(err.find("moved aside"), std::string::npos);
}

// A safe area from the command line too small for the board is ignored with one warning: the
// board is drawn over the whole window.
TEST_F(ProgramRunTest, ATinySafeAreaIsIgnoredWithOneWarning) {
    const std::filesystem::path shot = folder / "tiny.png";
    Outcome run = RunProgram("--headless --frames 10 --size 1080x1920 --safe-area 0,0,1,1 --data-dir " +
                             (folder / "data").string() + " --screenshot " + shot.string());
    EXPECT_EQ(run.Status, 0) << run.Err;
    std::size_t warnings = 0;
    for (std::size_t at = run.Err.find("Engine.Screen.SafeArea - safe area too small");
         at != std::string::npos; at = run.Err.find("Engine.Screen.SafeArea - safe area too small", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 1u) << run.Err;
    std::shared_ptr<Engine::Picture> picture = Engine::PictureFile::Load(shot.string());
    ASSERT_NE(picture, nullptr);
    // A card's white face in the first column, where the whole window's board puts it.
    const std::uint32_t face = picture->At(24, 450);
    EXPECT_GT(Engine::Picture::Red(face), 180);
    EXPECT_GT(Engine::Picture::Blue(face), 180);
}

} // namespace

namespace {

int Brightness(std::uint32_t p) {
    return Engine::Picture::Red(p) + Engine::Picture::Green(p) + Engine::Picture::Blue(p);
}

} // namespace

TEST_F(ProgramRunTest, TheCelebrationPlaysAtTheFrameAskedForAndFramesAreWrittenOnTheWay) {
    const std::filesystem::path shot = folder / "win.png";
    Outcome run = RunProgram("--headless --frames 60 --win-at-frame 20 --screenshot-at 10,50 --random-seed 3 "
                             "--data-dir " +
                             (folder / "data").string() + " --screenshot " + shot.string());
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find("WinAtFrame.Update - the celebration plays at frame : 20"), std::string::npos)
        << run.Err;
    auto before = Engine::PictureFile::Load((folder / "win-10.png").string());
    auto during = Engine::PictureFile::Load((folder / "win-50.png").string());
    ASSERT_NE(before, nullptr);
    ASSERT_NE(during, nullptr);
    EXPECT_TRUE(std::filesystem::exists(shot));
    // The board dims behind the banner.
    const int x = before->Width() / 2;
    const int y = before->Height() * 7 / 8;
    EXPECT_LT(Brightness(during->At(x, y)) * 2, Brightness(before->At(x, y)));

    // The same seed unlocks the same animation.
    std::filesystem::remove_all(folder / "data");
    Outcome again = RunProgram("--headless --frames 200 --win-at-frame 2 --random-seed 3 --data-dir " +
                               (folder / "data").string());
    std::filesystem::remove_all(folder / "data");
    Outcome third = RunProgram("--headless --frames 200 --win-at-frame 2 --random-seed 3 --data-dir " +
                               (folder / "data").string());
    auto played = [](const std::string& err) {
        std::size_t at = err.find("PlayAnimationObject - ");
        return at == std::string::npos ? std::string() : err.substr(at, err.find('\n', at) - at);
    };
    EXPECT_NE(played(again.Err), "");
    EXPECT_EQ(played(again.Err), played(third.Err));
}
