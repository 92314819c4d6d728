// Runs the built program headless, as a player's machine without a display would: it starts the
// board, writes the screenshot and exits cleanly.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/render/PictureFile.h"

namespace {

const std::filesystem::path PROGRAM = std::filesystem::path(TAVORINE_BINARY_DIR) / "tavorine";

struct Outcome {
    std::string Err;
    int Status = -1;
};

Outcome RunProgram(const std::string& arguments) {
    Outcome result;
    const std::string command = PROGRAM.string() + " " + arguments + " 2>&1 >/dev/null";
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
