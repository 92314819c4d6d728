// Runs the built program, when it has been built, to check what a user sees: standard output,
// standard error and the exit status.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

// Status stays -1 when the pipe cannot be opened and is set to -1 when the command does not exit
// normally. No exit status can equal it, since those run from 0 to 255.
struct Outcome {
    std::string Out;
    int Status = -1;
};

const std::filesystem::path PROGRAM = std::filesystem::path(TAVORINE_BINARY_DIR) / "tavorine";

// `environment` stands before the program on the shell's line (env(1) and its settings, say).
Outcome run(const std::string& arguments, const std::string& environment = "") {
    Outcome result;
    // Unless the arguments say where standard error goes, it is dropped.
    std::string command = (environment.empty() ? "" : environment + " ") + PROGRAM.string() + " " +
                          arguments + (arguments.find("2>&1") == std::string::npos ? " 2>/dev/null" : "");
    // A shell reads the whole line, which lets callers put redirections among the arguments; for
    // the same reason a path in it must hold no blanks or special characters.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char buffer[4096];
    // Reads until fread gives 0 at the end of the output. Closing the pipe earlier could cut off a
    // program that is still writing.
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) {
        result.Out.append(buffer, n);
    }
    int status = pclose(pipe);
    // The value from pclose is a wait status, from which the exit status has to be unpacked.
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Standard error only; standard output is dropped.
Outcome runForStandardError(const std::string& arguments) {
    // The order matters: standard error is first joined to the pipe, then standard output alone is
    // sent away. The other way round both would be dropped. The text "2>&1" also keeps run from
    // adding its own redirection.
    return run(arguments + " 2>&1 >/dev/null");
}

// A file that cannot be opened gives an empty text, so a test that looks for content in it fails
// in the ordinary way.
std::string readFile(const std::filesystem::path& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
            text.append(buffer, n);
        }
        std::fclose(file);
    }
    return text;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test's body from running, so without the program these
        // tests count as skipped and not as failed.
        if (!std::filesystem::exists(PROGRAM)) {
            GTEST_SKIP() << "the program is not built";
        }
    }
};

} // namespace

TEST_F(ProgramTest, DealPrintsTheDumpAndExitsZero) {
    Outcome deal = run("--deal 1 --handicap 3");
    EXPECT_EQ(deal.Status, 0);
    EXPECT_EQ(deal.Out.rfind("Ace Stacks : \n", 0), 0u);
    EXPECT_NE(
        deal.Out.find(" - - Six Diamond\n - - Three Diamond\n - Quorvel.Controller.BotStack Position : 5\n"
                      " - - Nine Spades\n"),
        std::string::npos);
    // Leaving the handicap out must mean level 0, and two separate runs with one seed must print
    // the same deal.
    EXPECT_EQ(run("--deal 1").Out, run("--deal 1 --handicap 0").Out);
}

TEST_F(ProgramTest, BadArgumentsExitTwoWithNothingOnStandardOutput) {
    // In turn: an unknown option, a value that is no number, a missing value, and a number with a
    // letter after it.
    for (const char* arguments : {"--bogus", "--deal abc", "--deal", "--handicap 3x"}) {
        Outcome bad = run(arguments);
        EXPECT_EQ(bad.Status, 2) << arguments;
        EXPECT_EQ(bad.Out, "") << arguments;
    }
}

TEST_F(ProgramTest, HelpAndVersion) {
    Outcome help = run("--help");
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("--deal SEED"), std::string::npos);
    Outcome version = run("--version");
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out.rfind("tavorine ", 0), 0u);
}

TEST_F(ProgramTest, TheTerminalGetsInformationLinesOnlyWhenVerbose) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavorine-quiet-" + std::to_string(::getpid()));
    for (bool verbose : {false, true}) {
        // Emptied before each round, so the log read below was written by this round and not by
        // the one before.
        std::filesystem::remove_all(folder);
        Outcome played = runForStandardError("--headless --frames 30 --data-dir " + folder.string() +
                                             (verbose ? " --verbose" : ""));
        EXPECT_EQ(played.Status, 0);
        // Comparing with verbose tests both directions: the lines must be there with the flag and
        // absent without it.
        EXPECT_EQ(played.Out.find("[info]") != std::string::npos, verbose) << played.Out;
        if (!verbose) {
            EXPECT_EQ(played.Out, "") << "a start with nothing wrong writes nothing to the terminal";
        }
        // The log file keeps them either way.
        EXPECT_NE(readFile(folder / "tavorine.log").find("[info]"), std::string::npos);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(ProgramTest, WithoutADisplayAWindowedStartSaysSoAndFails) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavorine-nodisplay-" + std::to_string(::getpid()));
    // env(1) clears the variables for the program alone.
    const Outcome started = run("--data-dir " + folder.string() + " --frames 5 2>&1 >/dev/null",
                                "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    // A start that fails gives 1, apart from the 2 for bad arguments.
    EXPECT_EQ(started.Status, 1);
    EXPECT_EQ(started.Out, "tavorine: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is "
                           "set); use --headless to render off screen\n");
    // Off screen it needs none.
    EXPECT_EQ(run("--headless --frames 5 --data-dir " + folder.string(),
                  "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER")
                  .Status,
              0);
    std::filesystem::remove_all(folder);
}

TEST_F(ProgramTest, WriteIconsWritesEverySizeAsASquarePng) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavorine-icons-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    ASSERT_EQ(run("--write-icons " + folder.string()).Status, 0);
    const auto pngSide = [](const std::filesystem::path& file) {
        // The width and height stand big-endian at bytes 16 and 20 of a PNG file's header.
        const std::string bytes = readFile(file);
        // The height takes up bytes 20 to 23, so at least 24 bytes are needed; the letters PNG
        // stand after the signature's first byte. A missing or different file gives -1 for both
        // sides, which equals none of the expected sizes.
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) {
            return std::pair{-1, -1};
        }
        const auto at = [&bytes](std::size_t i) {
            // Plain char may be signed, and a byte of 128 or more would then turn negative before
            // the shift, hence the casts. A side of 512 is stored as 0, 0, 2, 0 and comes out as 2
            // << 8 = 512.
            return static_cast<int>(
                static_cast<unsigned char>(bytes[i]) << 24 | static_cast<unsigned char>(bytes[i + 1]) << 16 |
                static_cast<unsigned char>(bytes[i + 2]) << 8 | static_cast<unsigned char>(bytes[i + 3]));
        };
        return std::pair{at(16), at(20)};
    };
    for (int size : {16, 24, 32, 48, 64, 128, 192, 256, 512}) {
        EXPECT_EQ(pngSide(folder / ("tavorine-" + std::to_string(size) + ".png")), std::pair(size, size));
    }
    for (int size : {192, 512}) {
        EXPECT_EQ(pngSide(folder / ("tavorine-maskable-" + std::to_string(size) + ".png")),
                  std::pair(size, size));
    }
    // A folder that cannot be made is a failure, not a silent success.
    EXPECT_EQ(run("--write-icons /proc/self/no-such/icons").Status, 1);
    std::filesystem::remove_all(folder);
}
