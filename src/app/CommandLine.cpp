/*
 * Turns the program's arguments into a filled Options, or into a one-line error message. Parse
 * walks the arguments once: it splits off the flag, looks it up in two fixed sets to learn whether
 * it takes a value, and hands that value to a small parser that accepts the whole text or nothing.
 * The first problem ends the walk. Rules that tie one option to another are checked after the
 * walk, so the order of the options on the command line does not matter. Nothing is run or printed
 * here.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace App {
namespace {

// Bounds the window's sides and all four safe-area numbers. The error text of --size spells the
// number out by hand, so the two have to change together.
constexpr int MAX_WINDOW_SIDE = 16384;

// Reads the whole text as a decimal integer within [minValue, maxValue]. On failure `out` keeps
// its old value.
bool parseInt(std::string_view text, std::int64_t minValue, std::int64_t maxValue, std::int64_t& out) {
    std::int64_t value = 0;
    // from_chars stops at the first character that does not fit: "12x" gives 12 with `end` at the
    // x, which is why `end` is compared with the end of the text. It takes a leading minus, but
    // neither a plus nor spaces, and reports overflow through `ec`.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < minValue ||
        value > maxValue) {
        return false;
    }
    out = value;
    return true;
}

// Splits "a<sep>b<sep>..." into exactly `count` integers within [minValue, maxValue].
bool parseInts(std::string_view text, char separator, std::size_t count, std::int64_t minValue,
               std::int64_t maxValue, std::vector<int>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // An empty part, as in "540x" or "1,,2", fails in parseInt, so a stray separator rejects
        // the whole text.
        std::int64_t value = 0;
        if (!parseInt(part, minValue, maxValue, value)) {
            return false;
        }
        // The cast loses nothing as long as callers pass limits that fit an int.
        out.push_back(static_cast<int>(value));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // With count 2, "540x960" gives {540, 960} and true, while "540x960x2" gives three numbers and
    // false. `out` may hold numbers after a failure, so it is to be read only on true.
    return out.size() == count;
}

// "F1,F2,..." into positive frame numbers, sorted, each once.
bool parseFrameList(std::string_view text, std::vector<int>& out) {
    out.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(',', start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::int64_t value = 0;
        if (!parseInt(part, 1, INT32_MAX, value)) {
            return false;
        }
        out.push_back(static_cast<int>(value));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Sorting comes first because unique drops only equal neighbours: "30,10,30" becomes 10,30,30
    // and then 10,30.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// An argument as quoted in a message: control characters (a newline, say) would break the one line.
std::string shown(std::string_view argument) {
    // Long arguments are cut to 64 bytes, and the "..." added below marks the cut.
    std::string text(argument.substr(0, 64));
    for (char& c : text) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and every
        // non-ASCII letter would turn into a question mark.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return "'" + text + (argument.size() > 64 ? "...'" : "'");
}

// Upper and lower case both pass, so "a.PNG" is accepted. A bare ".png" is not, since at least one
// character has to stand before the suffix.
bool endsWithPng(std::string_view path) {
    if (path.size() <= 4) {
        return false;
    }
    std::string suffix(path.substr(path.size() - 4));
    // The lambda takes an unsigned char because tolower is undefined for negative values other
    // than EOF.
    std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return suffix == ".png";
}

} // namespace

// Written by hand: nothing links this text to the sets in Parse, so a new option has to be added
// in both places.
std::string CommandLine::Usage() {
    return "Usage: tavorine [options]\n"
           "  --deal SEED           print the deal of SEED (a 32-bit integer) and exit\n"
           "  --handicap LEVEL      ease the printed or solved deal by up to LEVEL swaps (default 0)\n"
           "  --solve SEED          solve the deal of SEED, print whether it can be won (and how), exit\n"
           "  --budget-ms MS        with --solve: give up after MS milliseconds (default 10000)\n"
           "  --winnable-deals      deal new games only from seeds that can be won\n"
           "  --data-dir DIR        where the saved game, the profile and the log live\n"
           "  --headless            render off screen, without a window\n"
           "  --frames N            stop after N frames\n"
           "  --screenshot FILE.png save the last frame to FILE.png\n"
           "  --size WxH            window size in pixels, e.g. 540x960\n"
           "  --safe-area X,Y,W,H   safe area inside the window, in pixels\n"
           "  --skin DIR            card faces from DIR\n"
           "  --show-reminders      show the reminders that are due, open no window, and exit\n"
           "  --wait                with --show-reminders: first wait for each reminder's time\n"
           "  --verbose             information lines on the terminal too, not only in the log\n"
           "  --write-icons DIR     write the game's icons (PNG, several sizes) into DIR and exit\n"
           "  --help                show this text\n"
           "  --version             show the version\n"
           "Debugging aids:\n"
           "  --debug-panels        show the developers' panels (game status, win animations);\n"
           "                        the D key then deletes the saved game\n"
           "  --win-at-frame N      at frame N, play the win celebration as if the game had been won\n"
           "  --screenshot-at F,... with --screenshot FILE.png, also write FILE-F.png at each frame F\n"
           "  --random-seed S       seed the shared random source (S from 0 to 2^64-1), e.g. to\n"
           "                        repeat an order of unlocked animations\n";
}

// Accepts "--flag value" and "--flag=value". --help and --version are merely noted and do not stop
// the walk, so a mistake after them is still reported as an error.
CommandLine::Result CommandLine::Parse(const std::vector<std::string>& arguments) {
    Result result;
    Options& options = result.Options;
    std::set<std::string> seen;

    // Membership here decides whether the following argument is consumed as a value. A name added
    // to either set also needs its own branch in the chain below.
    static const std::set<std::string> FLAGS_WITH_VALUE = {
        "--deal",        "--handicap",    "--data-dir", "--frames",       "--screenshot",
        "--size",        "--safe-area",   "--skin",     "--win-at-frame", "--screenshot-at",
        "--random-seed", "--write-icons", "--solve",    "--budget-ms"};
    static const std::set<std::string> SWITCHES = {"--help",         "--version",        "--headless",
                                                   "--debug-panels", "--show-reminders", "--wait",
                                                   "--verbose",      "--winnable-deals"};

    // Returns a copy of the result as it stands, with the options read so far still in it, so a
    // caller has to look at Error before using Options.
    auto fail = [&](std::string message) {
        result.Error = std::move(message);
        return result;
    };

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        std::string flag = argument;
        std::optional<std::string> value;
        // Splits at the first '=', so a value may itself contain one: "--data-dir=a=b" gives
        // "a=b". "--data-dir=" gives an empty value, which differs from no value at all.
        if (auto eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
            flag = argument.substr(0, eq);
            value = argument.substr(eq + 1);
        }

        bool takesValue = FLAGS_WITH_VALUE.count(flag) != 0;
        if (!takesValue && SWITCHES.count(flag) == 0) {
            return fail(argument.rfind("-", 0) == 0 ? "unknown option " + shown(flag)
                                                    : "unexpected argument " + shown(argument));
        }
        // The key is the flag without its value, so "--deal 1 --deal=2" is caught as well.
        if (!seen.insert(flag).second) {
            return fail("option " + shown(flag) + " given twice");
        }
        if (!takesValue) {
            if (value) {
                return fail("option " + shown(flag) + " takes no value");
            }
        } else if (!value) {
            if (i + 1 >= arguments.size()) {
                return fail("option " + shown(flag) + " needs a value");
            }
            // The next argument is taken as it is, even with a leading dash, which lets "--deal
            // -5" work. Advancing `i` keeps it from being read as an option.
            value = arguments[++i];
        }

        std::int64_t number = 0;
        std::vector<int> numbers;
        if (flag == "--help") {
            options.ShowHelp = true;
        } else if (flag == "--version") {
            options.ShowVersion = true;
        } else if (flag == "--headless") {
            options.Headless = true;
        } else if (flag == "--debug-panels") {
            options.DebugPanels = true;
        } else if (flag == "--win-at-frame") {
            if (!parseInt(*value, 1, INT32_MAX, number)) {
                return fail("--win-at-frame needs a positive frame number, not " + shown(*value));
            }
            options.WinAtFrame = static_cast<int>(number);
        } else if (flag == "--screenshot-at") {
            // An empty value fails too, so a list that was accepted is never empty. The check
            // after the loop relies on this to tell whether the option was given.
            if (!parseFrameList(*value, options.ScreenshotAt)) {
                return fail("--screenshot-at needs positive frame numbers separated by commas, not " +
                            shown(*value));
            }
        } else if (flag == "--random-seed") {
            // Parsed apart from parseInt, whose signed 64-bit range ends at half of what a seed
            // may be. For an unsigned target from_chars refuses a minus sign, so "-1" is an error
            // and does not wrap round.
            std::uint64_t seed = 0;
            auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), seed);
            if (value->empty() || ec != std::errc() || end != value->data() + value->size()) {
                return fail("--random-seed needs a number from 0 to 18446744073709551615, not " +
                            shown(*value));
            }
            options.RandomSeed = seed;
        } else if (flag == "--show-reminders") {
            options.ShowReminders = true;
        } else if (flag == "--wait") {
            options.Wait = true;
        } else if (flag == "--verbose") {
            options.Verbose = true;
        } else if (flag == "--deal") {
            if (!parseInt(*value, INT32_MIN, INT32_MAX, number)) {
                return fail("--deal needs a 32-bit integer seed, not " + shown(*value));
            }
            options.DealSeed = static_cast<std::int32_t>(number);
        } else if (flag == "--solve") {
            if (!parseInt(*value, INT32_MIN, INT32_MAX, number)) {
                return fail("--solve needs a 32-bit integer seed, not " + shown(*value));
            }
            options.SolveSeed = static_cast<std::int32_t>(number);
        } else if (flag == "--budget-ms") {
            if (!parseInt(*value, 1, 3'600'000, number)) {
                return fail("--budget-ms needs milliseconds from 1 to 3600000, not " + shown(*value));
            }
            options.SolveBudgetMs = number;
        } else if (flag == "--winnable-deals") {
            options.WinnableDeals = true;
        } else if (flag == "--handicap") {
            if (!parseInt(*value, INT32_MIN, INT32_MAX, number)) {
                return fail("--handicap needs a 32-bit integer level, not " + shown(*value));
            }
            options.HandicapLevel = static_cast<std::int32_t>(number);
        } else if (flag == "--frames") {
            if (!parseInt(*value, 1, INT32_MAX, number)) {
                return fail("--frames needs a positive number of frames, not " + shown(*value));
            }
            options.Frames = static_cast<int>(number);
        } else if (flag == "--size") {
            if (!parseInts(*value, 'x', 2, 1, MAX_WINDOW_SIDE, numbers)) {
                return fail("--size needs WIDTHxHEIGHT in pixels (1 to 16384), not " + shown(*value));
            }
            options.Size = WindowSize{numbers[0], numbers[1]};
        } else if (flag == "--safe-area") {
            // The numbers are indexed only after parseInts has confirmed that there are four. X
            // and Y may be 0, width and height may not.
            if (!parseInts(*value, ',', 4, 0, MAX_WINDOW_SIDE, numbers) || numbers[2] == 0 ||
                numbers[3] == 0) {
                return fail("--safe-area needs X,Y,WIDTH,HEIGHT in pixels with a non-empty area, not " +
                            shown(*value));
            }
            options.SafeArea = SafeArea{numbers[0], numbers[1], numbers[2], numbers[3]};
        } else if (flag == "--screenshot") {
            if (!endsWithPng(*value)) {
                return fail("--screenshot needs a file name ending in .png, not " + shown(*value));
            }
            options.ScreenshotPath = *value;
        } else if (value->empty()) {
            // Only the options that name a directory get this far, so one test for an empty value
            // serves them all.
            return fail("option " + shown(flag) + " needs a directory");
        } else if (flag == "--data-dir") {
            options.DataDir = *value;
        } else if (flag == "--write-icons") {
            options.WriteIconsDir = *value;
        } else {
            // The last branch takes whatever is left, which is --skin. A new option with a value
            // but no branch of its own would end up here and overwrite the skin directory.
            options.SkinDir = *value;
        }
    }

    if (!options.ScreenshotAt.empty() && !options.ScreenshotPath) {
        return fail("--screenshot-at needs --screenshot FILE.png to name its pictures");
    }
    if (options.SolveSeed && options.DealSeed) {
        return fail("--solve and --deal cannot be given together");
    }
    // An accepted budget is at least 1, so a budget that was given always counts as set here.
    if (options.SolveBudgetMs && !options.SolveSeed) {
        return fail("--budget-ms goes with --solve");
    }
    if (options.Wait && !options.ShowReminders) {
        return fail("--wait goes with --show-reminders");
    }
    if (options.Size && options.SafeArea) {
        const SafeArea& area = *options.SafeArea;
        // Touching the edge is allowed: with --size 540x960, the area 0,40,540,920 ends at 40 +
        // 920 = 960 and passes. The sums stay at or below 32768, so they cannot overflow. Without
        // --size there is nothing to compare with, and the area is passed on unchecked.
        if (area.X + area.Width > options.Size->Width || area.Y + area.Height > options.Size->Height) {
            return fail("--safe-area lies outside the window given by --size");
        }
    }
    return result;
}

} // namespace App
