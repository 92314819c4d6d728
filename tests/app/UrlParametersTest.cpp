/*
 * Feeds query strings to UrlParameters::Parse and checks both halves of its result, the options
 * set and the warnings collected. Each test walks a table that pairs a query with a predicate on
 * the options. The first table must parse without a warning; in the second something is refused
 * and counted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/UrlParameters.h"

using App::Options;
using App::UrlParameters;

TEST(UrlParameters, TakesTheDebuggingAidsAndTheVerbosity) {
    struct Case {
        const char* query;
        std::function<bool(const Options&)> check;
    };
    // The leading question mark is optional, empty pieces between ampersands are skipped, and a
    // flag counts as on with an empty value too. Escapes are decoded before the number is read:
    // %33%30 gives 30.
    const Case cases[] = {
        {"", [](const Options& o) { return !o.Verbose && !o.DebugPanels && !o.WinAtFrame && !o.RandomSeed; }},
        {"?", [](const Options& o) { return !o.Verbose && !o.WinAtFrame; }},
        {"?verbose", [](const Options& o) { return o.Verbose; }},
        {"verbose=", [](const Options& o) { return o.Verbose; }},
        {"?win-at-frame=300&random-seed=7&debug-panels",
         [](const Options& o) { return o.WinAtFrame == 300 && o.RandomSeed == 7u && o.DebugPanels; }},
        {"?&&debug-panels&", [](const Options& o) { return o.DebugPanels; }},
        {"?win-at-frame=%33%30", [](const Options& o) { return o.WinAtFrame == 30; }},
    };
    for (const Case& c : cases) {
        const UrlParameters::Result result = UrlParameters::Parse(c.query);
        // The message is built only when the expectation fails, so front() is not reached on an
        // empty list.
        EXPECT_TRUE(result.Warnings.empty()) << c.query << ": " << result.Warnings.front();
        EXPECT_TRUE(c.check(result.Options)) << c.query;
    }
}

TEST(UrlParameters, LeavesOutWhatDoesNotParseWithOneWarningEach) {
    struct Case {
        const char* query;
        std::size_t warnings;
        std::function<bool(const Options&)> check;
    };
    // A refused parameter leaves its neighbours in force, as verbose does after win-at-frame=-4. A
    // repeated name keeps its first value, so 5 stays and 9 costs the warning.
    const Case cases[] = {
        {"?win-at-frame=soon", 1, [](const Options& o) { return !o.WinAtFrame; }},
        {"?win-at-frame=", 1, [](const Options& o) { return !o.WinAtFrame; }},
        {"?win-at-frame=-4&verbose", 1, [](const Options& o) { return !o.WinAtFrame && o.Verbose; }},
        {"?random-seed=99999999999999999999999", 1, [](const Options& o) { return !o.RandomSeed; }},
        {"?debug-panels=yes&random-seed=3", 1,
         [](const Options& o) { return !o.DebugPanels && o.RandomSeed == 3u; }},
        {"?skin=/etc&data-dir=/tmp&headless", 3,
         [](const Options& o) { return !o.SkinDir && !o.DataDir && !o.Headless; }},
        {"?win-at-frame=5&win-at-frame=9", 1, [](const Options& o) { return o.WinAtFrame == 5; }},
        {"?%zz=1&win-at-frame=%4", 2, [](const Options& o) { return !o.WinAtFrame; }},
    };
    for (const Case& c : cases) {
        const UrlParameters::Result result = UrlParameters::Parse(c.query);
        EXPECT_EQ(result.Warnings.size(), c.warnings) << c.query;
        EXPECT_TRUE(c.check(result.Options)) << c.query;
    }
}
