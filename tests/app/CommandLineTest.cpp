/*
 * Checks argument parsing, the usage text, the deal dump and the deal solver by calling them
 * directly, without starting the program. The parsing tests are tables: a row's line is split into
 * words, parsed, and the result compared with what the row expects. The printers write into a
 * string stream whose text is then examined. The solver's answer is not taken at its word: its
 * printed line is parsed back and played on a new game of the same deal, which must end won.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/DealPrinter.h"
#include "app/DealSolver.h"
#include "controller/Game.h"
#include "controller/solver/SolverGameMove.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Services.h"

using App::CommandLine;
using App::Options;

namespace {

// Splits at white space only and knows no quoting, so an argument that holds a blank or a newline
// has to be handed to CommandLine::Parse directly. An empty line gives no arguments at all, which
// is how the rows for the default options work.
CommandLine::Result parse(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> arguments;
    for (std::string word; in >> word;) {
        arguments.push_back(word);
    }
    return CommandLine::Parse(arguments);
}

} // namespace

TEST(CommandLine, AcceptsEveryFlagInBothSpellings) {
    // A row pairs a line with a predicate, so it can look at just the options it is about,
    // including ones that must stay unset.
    struct Case {
        const char* line;
        std::function<bool(const Options&)> check;
    };
    // The smallest 32-bit seed is written as -2147483647 - 1 because C++ reads a minus sign apart
    // from the number after it, and 2147483648 alone does not fit a 32-bit int. The row with 007
    // shows that leading zeros are read as decimal and not as octal or an error.
    const Case cases[] = {
        {"",
         [](const Options& o) {
             return !o.DealSeed && o.HandicapLevel == 0 && !o.ShowHelp && !o.Headless && !o.Verbose;
         }},
        {"--verbose", [](const Options& o) { return o.Verbose; }},
        {"--deal 1", [](const Options& o) { return o.DealSeed == 1 && o.HandicapLevel == 0; }},
        {"--deal=1 --handicap=3", [](const Options& o) { return o.DealSeed == 1 && o.HandicapLevel == 3; }},
        {"--handicap 3 --deal -2147483648",
         [](const Options& o) { return o.DealSeed == -2147483647 - 1 && o.HandicapLevel == 3; }},
        {"--deal 2147483647 --handicap -1",
         [](const Options& o) { return o.DealSeed == 2147483647 && o.HandicapLevel == -1; }},
        {"--deal 007", [](const Options& o) { return o.DealSeed == 7; }},
        {"--solve 12 --handicap 2 --budget-ms=250",
         [](const Options& o) {
             // The seed of --solve goes into SolveSeed and leaves DealSeed unset, while --handicap
             // serves both ways of naming a deal.
             return o.SolveSeed == 12 && o.HandicapLevel == 2 && o.SolveBudgetMs == 250 && !o.DealSeed;
         }},
        {"--winnable-deals", [](const Options& o) { return o.WinnableDeals; }},
        {"--help", [](const Options& o) { return o.ShowHelp; }},
        {"--version", [](const Options& o) { return o.ShowVersion; }},
        {"--data-dir /tmp/t", [](const Options& o) { return o.DataDir == "/tmp/t"; }},
        {"--headless --frames 3 --screenshot out/shot.PNG",
         [](const Options& o) { return o.Headless && o.Frames == 3 && o.ScreenshotPath == "out/shot.PNG"; }},
        {"--size 540x960 --safe-area 0,40,540,880",
         [](const Options& o) {
             // The area starts at y = 40 and is 880 high, so it ends at 920, inside the window's
             // 960; its width of 540 fills the window exactly.
             return o.Size == App::WindowSize{540, 960} && o.SafeArea == App::SafeArea{0, 40, 540, 880};
         }},
        {"--safe-area=10,10,100,100",
         [](const Options& o) {
             // A safe area is accepted without --size as well, when there is no given window to
             // measure it against.
             return o.SafeArea == App::SafeArea{10, 10, 100, 100};
         }},
        {"--skin=skins/classic", [](const Options& o) { return o.SkinDir == "skins/classic"; }},
        {"--debug-panels --win-at-frame 30 --random-seed 18446744073709551615 --screenshot a.png "
         "--screenshot-at=90,30,30",
         [](const Options& o) {
             // 18446744073709551615 is the largest unsigned 64-bit value, hence the ull suffix.
             // The frames given as 90,30,30 come out as 30 and 90: sorted, with the duplicate
             // dropped.
             return o.DebugPanels && o.WinAtFrame == 30 && o.RandomSeed == 18446744073709551615ull &&
                    o.ScreenshotAt == std::vector<int>{30, 90};
         }},
        {"",
         [](const Options& o) {
             return !o.DebugPanels && !o.WinAtFrame && !o.RandomSeed && o.ScreenshotAt.empty();
         }},
        {"--data-dir /tmp/t --show-reminders",
         [](const Options& o) { return o.ShowReminders && !o.Wait && o.DataDir == "/tmp/t" && !o.Headless; }},
        {"--wait --show-reminders", [](const Options& o) { return o.ShowReminders && o.Wait; }},
    };
    for (const Case& c : cases) {
        CommandLine::Result result = parse(c.line);
        // An empty Error stands for success. Both checks are EXPECTs that name the line, so a
        // failing row does not hide the rows after it.
        EXPECT_EQ(result.Error, "") << c.line;
        EXPECT_TRUE(c.check(result.Options)) << c.line;
    }
}

TEST(CommandLine, RefusesBadInputWithOneLine) {
    // The message may be just a part of the expected error, so a row can leave out the tail, such
    // as the quoted value.
    struct Case {
        const char* line;
        const char* message;
    };
    // Several rows sit one step past a limit: 2147483648 and -2147483649 for a seed,
    // 18446744073709551616 for the random seed. An option at the end of the line lacks a value,
    // while "--deal=" has an empty one, and the two give different messages. For the window of
    // 100x100, the area 50,0,60,10 ends at x = 50 + 60 = 110 and so lies outside.
    const Case cases[] = {
        {"--dael 1", "unknown option '--dael'"},
        {"-d 1", "unknown option '-d'"},
        {"deal", "unexpected argument 'deal'"},
        {"--deal", "option '--deal' needs a value"},
        {"--deal x", "--deal needs a 32-bit integer seed, not 'x'"},
        {"--deal 1x", "--deal needs a 32-bit integer seed, not '1x'"},
        {"--deal +1", "--deal needs a 32-bit integer seed"},
        {"--deal 2147483648", "--deal needs a 32-bit integer seed"},
        {"--deal -2147483649", "--deal needs a 32-bit integer seed"},
        {"--deal=", "--deal needs a 32-bit integer seed, not ''"},
        {"--deal 1 --deal 2", "option '--deal' given twice"},
        {"--handicap 1.5", "--handicap needs a 32-bit integer level"},
        {"--help=yes", "option '--help' takes no value"},
        {"--frames 0", "--frames needs a positive number"},
        {"--frames -3", "--frames needs a positive number"},
        {"--screenshot shot.jpg", "--screenshot needs a file name ending in .png"},
        {"--screenshot .png", "--screenshot needs a file name ending in .png"},
        {"--size 540", "--size needs WIDTHxHEIGHT"},
        {"--size 0x960", "--size needs WIDTHxHEIGHT"},
        {"--size 540x960x2", "--size needs WIDTHxHEIGHT"},
        {"--size 99999x960", "--size needs WIDTHxHEIGHT"},
        {"--safe-area 0,0,10", "--safe-area needs X,Y,WIDTH,HEIGHT"},
        {"--safe-area 0,0,0,10", "--safe-area needs X,Y,WIDTH,HEIGHT"},
        {"--safe-area -1,0,10,10", "--safe-area needs X,Y,WIDTH,HEIGHT"},
        {"--safe-area 0,,10,10", "--safe-area needs X,Y,WIDTH,HEIGHT"},
        {"--size 100x100 --safe-area 50,0,60,10", "--safe-area lies outside the window given by --size"},
        {"--data-dir=", "option '--data-dir' needs a directory"},
        {"--skin=", "option '--skin' needs a directory"},
        {"--win-at-frame 0", "--win-at-frame needs a positive frame number"},
        {"--screenshot a.png --screenshot-at 1,,2", "--screenshot-at needs positive frame numbers"},
        {"--screenshot a.png --screenshot-at -5", "--screenshot-at needs positive frame numbers"},
        {"--screenshot-at 5", "--screenshot-at needs --screenshot FILE.png"},
        {"--random-seed -1", "--random-seed needs a number from 0 to 18446744073709551615"},
        {"--random-seed 18446744073709551616", "--random-seed needs a number"},
        {"--debug-panels=1", "option '--debug-panels' takes no value"},
        {"--wait", "--wait goes with --show-reminders"},
        {"--solve x", "--solve needs a 32-bit integer seed, not 'x'"},
        {"--solve 1 --deal 1", "--solve and --deal cannot be given together"},
        {"--solve 1 --budget-ms 0", "--budget-ms needs milliseconds from 1 to 3600000"},
        {"--budget-ms 10", "--budget-ms goes with --solve"},
        {"--winnable-deals=1", "option '--winnable-deals' takes no value"},
    };
    // An argument with a newline still gives one line.
    EXPECT_EQ(CommandLine::Parse({"--deal", "1\n2"}).Error, "--deal needs a 32-bit integer seed, not '1?2'");
    for (const Case& c : cases) {
        CommandLine::Result result = parse(c.line);
        EXPECT_NE(result.Error.find(c.message), std::string::npos) << c.line << " gave: " << result.Error;
        // The words from parse cannot contain a newline, so one found here would come from the
        // message's own wording.
        EXPECT_EQ(result.Error.find('\n'), std::string::npos) << c.line;
    }
}

TEST(CommandLine, UsageNamesEveryFlag) {
    std::string usage = CommandLine::Usage();
    // This list is kept by hand: a new flag is checked here only once it has been added.
    for (const char* flag :
         {"--deal",           "--handicap",     "--data-dir",     "--headless",      "--frames",
          "--screenshot",     "--size",         "--safe-area",    "--skin",          "--help",
          "--version",        "--debug-panels", "--win-at-frame", "--screenshot-at", "--random-seed",
          "--show-reminders", "--wait",         "--verbose",      "--solve",         "--budget-ms",
          "--winnable-deals"}) {
        EXPECT_NE(usage.find(flag), std::string::npos) << flag;
    }
}

TEST(DealPrinter, PrintsTheDumpOneLineEach) {
    Platform::LogCapture log;
    std::ostringstream out;
    App::DealPrinter::Print(out, 1, 3);
    std::string text = out.str();
    // With a start position of 0, rfind can match at the beginning of the text and nowhere else,
    // which makes this a prefix test.
    EXPECT_EQ(text.rfind("Ace Stacks : \n - color not defined\n", 0), 0u);
    // Fixed text for seed 1 with handicap 3, so a change in the shuffle, the dealing or the card
    // names shows up here. Changing it on purpose means that the same seed gives players another
    // deal or another dump.
    EXPECT_NE(text.find(" - Quorvel.Controller.BotStack Position : 4\n - - Seven Heart\n - - Queen Club\n"
                        " - - Six Diamond\n - - Three Diamond\n"),
              std::string::npos);
    EXPECT_NE(text.find(" - Quorvel.Controller.BotStack Position : 5\n - - Nine Spades\n"),
              std::string::npos);
    EXPECT_EQ(text.back(), '\n');
    // Log lines must not get mixed into the dump.
    EXPECT_EQ(text.find("[info]"), std::string::npos);
}

TEST(DealSolver, PrintsALineThatWinsTheDealOfSeed) {
    Platform::LogCapture log;
    auto store = std::make_shared<Platform::MemoryPreferenceStore>();
    // The preferences are set for the whole process, so the memory store goes in before a game is
    // made, and the test calls Reset at its end.
    Platform::Services::SetPreferences(store);
    for (auto [seed, handicap] : {std::pair{2, 0}, std::pair{3, 0}, std::pair{2, 4}}) {
        std::ostringstream out;
        // The last argument is the search budget in milliseconds, here 20 seconds; an answer of
        // any other kind than "winnable" fails the prefix check below.
        App::DealSolver::Print(out, seed, handicap, 20000);
        std::string text = out.str();
        const std::string prefix = "winnable ";
        ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
        ASSERT_EQ(text.back(), '\n');
        std::size_t colon = text.find(" moves: ");
        ASSERT_NE(colon, std::string::npos);
        // The mark " moves: " is 8 characters long, so the moves begin at colon + 8, and the
        // length leaves out the final newline too. For "winnable 12 moves: X" and a newline, 21
        // characters, colon is 11: the moves start at 19 with length 21 - 11 - 9 = 1, and the
        // count is the 2 characters from 9 on.
        auto line =
            Quorvel::Controller::ParseLine(std::string_view(text).substr(colon + 8, text.size() - colon - 9));
        ASSERT_TRUE(line) << text;
        EXPECT_EQ(std::to_string(line->size()), text.substr(prefix.size(), colon - prefix.size()));

        Quorvel::Controller::Game game(Quorvel::Model::RuleSetModel(), seed, handicap);
        // Each move is converted against the game as the moves before it have left it, so
        // conversion and play have to alternate. A refused move ends the test, as the later ones
        // build on it.
        for (const Quorvel::Controller::SolverMove& move : *line) {
            ASSERT_TRUE(game.DoMove(Quorvel::Controller::ToPlayerMove(game, move))) << move.ToString();
        }
        EXPECT_TRUE(game.IsWon()) << text;
    }
    Platform::Services::Reset();
}

TEST(DealSolver, SaysUnknownWhenTheBudgetRunsOut) {
    Platform::LogCapture log;
    std::ostringstream out;
    // Seed 1 needs far more than a millisecond.
    App::DealSolver::Print(out, 1, 0, 1);
    // Just the wording around the number is checked, because how many positions fit into a
    // millisecond varies with the machine.
    EXPECT_EQ(out.str().rfind("unknown after ", 0), 0u) << out.str();
    EXPECT_NE(out.str().find(" positions\n"), std::string::npos);
}
