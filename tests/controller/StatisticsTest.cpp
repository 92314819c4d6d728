/*
 * Plays wins and losses into a statistics object, or builds one from a stored model, and checks
 * the counts, streaks, bests and recent marks that come out. The object bounds whatever model it
 * is given, so a damaged record is tested through the constructor. The JSON text is tested apart
 * from that: Read keeps what it can of an object and returns nothing when the text as a whole is
 * refused.
 */
#include <gtest/gtest.h>

#include "controller/Statistics.h"
#include "model/StatisticsModelJson.h"
#include "platform/Log.h"

using Platform::LogLevel;
using Quorvel::Controller::Statistics;
using Quorvel::Model::StatisticsModel;
using Quorvel::Model::StatisticsModelJson;

namespace {

// Gives one letter per recent game, oldest first.
std::string marks(const Statistics& statistics) {
    std::string text;
    for (bool won : statistics.RecentGames()) {
        text += won ? 'W' : 'L';
    }
    return text;
}

} // namespace

TEST(Statistics, WinsAndLossesGiveTheCountsTheStreaksAndTheBestWin) {
    Statistics statistics;
    // With no game played the rate is 0, not a division by zero.
    EXPECT_EQ(statistics.WinRate(), 0.0);
    statistics.RecordWin(95'000, 120);
    statistics.RecordWin(std::nullopt, 90); // a win of unknown time keeps the fastest
    statistics.RecordLoss();
    statistics.RecordWin(80'000, 140);
    EXPECT_EQ(statistics.GamesPlayed(), 4);
    EXPECT_EQ(statistics.GamesWon(), 3);
    EXPECT_DOUBLE_EQ(statistics.WinRate(), 0.75);
    EXPECT_EQ(statistics.CurrentStreak(), 1);
    EXPECT_EQ(statistics.BestStreak(), 2);
    EXPECT_EQ(statistics.FastestWinMilliseconds(), 80'000);
    EXPECT_EQ(statistics.FewestWinMoves(), 90);
    EXPECT_EQ(marks(statistics), "WWLW");
    // Each entry is the rate after that game: 1/1, 2/2, 2/3, 3/4.
    EXPECT_EQ(statistics.RecentWinRates(), (std::vector<double>{1.0, 1.0, 2.0 / 3.0, 0.75}));
    statistics.Reset();
    EXPECT_EQ(statistics.ToModel(), StatisticsModel{});
}

TEST(Statistics, OnlyTheLatestThirtyGamesAreKeptInOrder) {
    Statistics statistics;
    // Every index divisible by 3 is a loss. Of the 45 games, 0 to 14 drop out and 15 to 44 stay.
    for (int i = 0; i < 45; ++i) {
        i % 3 == 0 ? statistics.RecordLoss() : statistics.RecordWin(1000, 100);
    }
    ASSERT_EQ(statistics.RecentGames().size(), Statistics::RECENT_GAMES);
    EXPECT_EQ(marks(statistics).substr(0, 6), "LWWLWW"); // game 15 (a loss) is the oldest kept
    EXPECT_EQ(statistics.GamesPlayed(), 45);
}

// A record damaged by hand is brought back into its bounds, and counts stop at their largest value.
TEST(Statistics, ADamagedRecordIsBoundedAndCountsNeverWrap) {
    StatisticsModel damaged;
    damaged.GamesPlayed = INT32_MAX;
    damaged.GamesWon = INT32_MAX;
    damaged.CurrentStreak = INT32_MAX;
    damaged.BestStreak = 3;
    damaged.RecentGames.assign(40, true);
    Statistics statistics(damaged);
    // The best streak cannot be below the running one, so 3 is raised to it.
    EXPECT_EQ(statistics.BestStreak(), INT32_MAX);
    EXPECT_EQ(statistics.RecentGames().size(), Statistics::RECENT_GAMES);
    statistics.RecordWin(1, 1);
    EXPECT_EQ(statistics.GamesPlayed(), INT32_MAX);
    EXPECT_EQ(statistics.GamesWon(), INT32_MAX);

    StatisticsModel more;
    more.GamesPlayed = 2;
    more.GamesWon = 9;
    more.CurrentStreak = 5;
    Statistics bounded(more);
    // Wins are cut to the games played (9 to 2), the streak to the wins (5 to 2), and the best
    // streak is raised from 0 to match.
    EXPECT_EQ(bounded.GamesWon(), 2);
    EXPECT_EQ(bounded.CurrentStreak(), 2);
    EXPECT_EQ(bounded.BestStreak(), 2);
}

TEST(StatisticsModelJson, TheRecordIsWrittenOnOneLineAndReadsBackTheSame) {
    EXPECT_EQ(
        StatisticsModelJson::Write(StatisticsModel{}),
        R"({"GamesPlayed":0,"GamesWon":0,"CurrentStreak":0,"BestStreak":0,"FastestWinMilliseconds":null,)"
        R"("FewestWinMoves":null,"RecentGames":[]})");
    StatisticsModel model{7, 4, 2, 3, 184'250, 96, {true, false, true, true}};
    EXPECT_EQ(StatisticsModelJson::Read(StatisticsModelJson::Write(model)), model);
}

// Like the profile: each readable member is kept, each bad one keeps its default, one warning.
TEST(StatisticsModelJson, ADamagedTextKeepsItsReadableMembersWithOneWarning) {
    struct Case {
        const char* Text;
        StatisticsModel Expected;
        int Warnings;
    };
    // Three bad values in the first text still give one warning, and the stray 1 is dropped from
    // the array while its neighbours stay. A whole number may be written 3.0 but 2.5 is refused,
    // and 4294967296 is 2^32, too large for 32 bits. An empty object has nothing bad in it, hence
    // no warning.
    const Case cases[] = {
        {R"({"GamesPlayed":5,"GamesWon":"two","BestStreak":-1,"RecentGames":[true,1,false]})",
         {5, 0, 0, 0, std::nullopt, std::nullopt, {true, false}},
         1},
        {R"({"GamesPlayed":3.0,"GamesWon":2.5,"FewestWinMoves":null,"Extra":{"a":1}})",
         {3, 0, 0, 0, std::nullopt, std::nullopt, {}},
         1},
        {R"({"FastestWinMilliseconds":4294967296,"RecentGames":{"a":true}})", {}, 1},
        {R"({})", {}, 0},
    };
    for (const Case& c : cases) {
        Platform::LogCapture log;
        std::optional<StatisticsModel> read = StatisticsModelJson::Read(c.Text);
        ASSERT_TRUE(read) << c.Text;
        EXPECT_EQ(*read, c.Expected) << c.Text;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.Warnings) << c.Text;
    }
    // The last text is well-formed JSON, but it nests six levels deep, the object included, and is
    // refused for that.
    for (const char* unreadable : {"", "[1,2]", "{\"GamesPlayed\":1", "null", "{\"a\":[[[[[1]]]]]}"}) {
        Platform::LogCapture log;
        EXPECT_FALSE(StatisticsModelJson::Read(unreadable)) << unreadable;
        EXPECT_EQ(log.Count(LogLevel::Warning, "StatisticsModelJson.Read - Unreadable statistics : "), 1)
            << unreadable;
    }
}
