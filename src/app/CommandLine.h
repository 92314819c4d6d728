#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct WindowSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const WindowSize&) const = default;
};

struct SafeArea {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool operator==(const SafeArea&) const = default;
};

// Everything the command line can ask for; a flag that was not given stays empty.
struct Options {
    bool ShowHelp = false;
    bool ShowVersion = false;
    std::optional<std::int32_t> DealSeed;
    // Solves the deal of this seed (with HandicapLevel), prints the answer and exits.
    std::optional<std::int32_t> SolveSeed;
    std::optional<std::int64_t> SolveBudgetMs;
    std::int32_t HandicapLevel = 0;
    // New games deal only seeds the solver proves winnable (the profile's option, switched on).
    bool WinnableDeals = false;
    std::optional<std::string> DataDir;
    bool Headless = false;
    std::optional<int> Frames;
    std::optional<std::string> ScreenshotPath;
    std::optional<WindowSize> Size;
    std::optional<App::SafeArea> SafeArea;
    std::optional<std::string> SkinDir;
    // Debugging aids.
    bool DebugPanels = false;
    std::optional<int> WinAtFrame;
    // Frames whose picture is written next to the screenshot (FILE-F.png), in increasing order.
    std::vector<int> ScreenshotAt;
    std::optional<std::uint64_t> RandomSeed;
    // Only shows the reminders that are due (the run a reminder's timer starts), then exits.
    bool ShowReminders = false;
    // With ShowReminders: waits for the kept reminders and shows each when due.
    bool Wait = false;
    // Information lines on the terminal too (they always go to the log file).
    bool Verbose = false;
    // Only writes the game's icon files into this folder (for an install or the web app), then exits.
    std::optional<std::string> WriteIconsDir;
};

// Parses and validates the arguments (without the program name). Flags take their value as the
// next argument or after '='.
class CommandLine {
public:
    struct Result {
        App::Options Options;
        // Empty when the arguments are valid; otherwise one line saying what is wrong.
        std::string Error;
    };

    static Result Parse(const std::vector<std::string>& arguments);
    static std::string Usage();
};

} // namespace App
