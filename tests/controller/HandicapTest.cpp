/*
 * Checks the swaps that ease a deal: an exposed six to nine changes places with a more useful card
 * buried in a column. The first tests deal whole games from a seed and a level, then read the
 * outcome from the columns, the applied list and the log. The later ones lay out a board by hand
 * and run one swap directly, so that a single search rule decides the result. Columns are compared
 * as text in which # marks a face-down card.
 */
#include "RulesTestSupport.h"

using namespace RulesTest;
using Quorvel::Model::RuleSetModel;

class HandicapTest : public RulesFixture {
protected:
    std::string column(Game& game, int k) { return Names(Column(game, k).Cards(), true); }
    // This text does not occur inside the refusal message, where NOT stands between the two words,
    // so a refused attempt is not counted here as well.
    int applied() const {
        return log.Count(Platform::LogLevel::Info, "Handicap.ApplyHandicap - Handicap applied :)");
    }
    int refused() const {
        return log.Count(Platform::LogLevel::Info, "Handicap.ApplyHandicap - Handicap NOT applied :(");
    }
};

// A level of zero or below makes no attempt, so even the refusal line is missing from the log. A
// positive level that finds nothing does write it.
TEST_F(HandicapTest, LevelZeroLeavesTheDealAloneSilently) {
    Game eased(RuleSetModel(), 1, 0);
    Game negative(RuleSetModel(), 1, -4);
    EXPECT_EQ(column(eased, 4), "#7H #QC #6D 9S");
    EXPECT_EQ(column(negative, 4), "#7H #QC #6D 9S");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(eased.AppliedHandicaps().empty());
}

// The exposed 9S of column 4 trades places with the 3D lying deepest in column 5. Both cards must
// also report their new column through CardStack.
TEST_F(HandicapTest, SeedOneLevelThreeBringsUpTheThreeOfDiamonds) {
    Game game(RuleSetModel(), 1, 3);
    EXPECT_EQ(column(game, 4), "#7H #QC #6D 3D");
    EXPECT_EQ(column(game, 5), "#9S #3H #6H #AC QS");
    EXPECT_FALSE(Find(game, "3D")->WasFlip);
    EXPECT_FALSE(Find(game, "9S")->WasFlip);
    EXPECT_EQ(Find(game, "3D")->CardStack(), &Column(game, 4));
    EXPECT_EQ(Find(game, "9S")->CardStack(), &Column(game, 5));
    EXPECT_EQ(game.HandicapLevel, 3);

    // Only the successful attempt is recorded, although the log below shows a second one. Columns
    // are numbered from one but positions from zero at the deepest card, so position 3 is the
    // fourth card of column 4.
    ASSERT_EQ(game.AppliedHandicaps().size(), 1u);
    const Handicap& h = game.AppliedHandicaps()[0];
    EXPECT_TRUE(h.Applied());
    EXPECT_EQ(h.DestinationBotStack, &Column(game, 4));
    EXPECT_EQ(h.DestinationPosition, 3);
    EXPECT_EQ(h.OriginBotStack, &Column(game, 5));
    EXPECT_EQ(h.OriginPosition, 0);

    std::vector<std::string> texts;
    for (const auto& line : log.Lines()) {
        texts.push_back(line.Text);
    }
    // Comparing the whole list also proves what is absent: the second attempt ends in a refusal
    // without naming a candidate, and the third one that level 3 would allow never starts.
    EXPECT_EQ(texts,
              (std::vector<std::string>{
                  "Handicap.FindDestinationCandidate - Candidate found - BotStackPosition : 4, "
                  "DestinationPosition : 3",
                  "Handicap.FindOriginCandidate - Candidate found - BotStackPosition : 5, OriginPosition : 0",
                  "Handicap.ApplyHandicap - Handicap applied :)",
                  "Handicap.ApplyHandicap - Handicap NOT applied :("}));
}

TEST_F(HandicapTest, ADealWithoutAnExposedSixToNineStaysAsItIs) {
    // Seed 4 exposes no six, seven, eight or nine.
    Game plain(RuleSetModel(), 4, 0);
    Game eased(RuleSetModel(), 4, 10);
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(column(eased, k), column(plain, k));
    }
    // The first failure ends the series, so level 10 leaves one refusal and not ten. The
    // level-zero game adds nothing to either count.
    EXPECT_EQ(applied(), 0);
    EXPECT_EQ(refused(), 1);
}

TEST_F(HandicapTest, LevelTenStopsAtTheFirstFailure) {
    // Seed 3 offers exactly three suitable pairs.
    Game game(RuleSetModel(), 3, 10);
    // Three successes and one refusal make four attempts; the other six are not tried.
    EXPECT_EQ(game.AppliedHandicaps().size(), 3u);
    EXPECT_EQ(applied(), 3);
    EXPECT_EQ(refused(), 1);
}

class HandicapBoardTest : public HandicapTest {
protected:
    // Level zero keeps construction from swapping anything, so each swap seen in these tests comes
    // from the Handicap object the test creates.
    Game game{RuleSetModel(), 1, 0};

    // Seven columns holding 1 to 7 cards, deepest first, last card exposed.
    void layOut(const std::vector<std::string>& columns) {
        ClearBoard(game);
        for (std::size_t k = 0; k < columns.size(); ++k) {
            Lay(game, Column(game, static_cast<int>(k + 1)), columns[k]);
        }
        // Laying cards may log too. Clearing last lets applied() and refused() count only what
        // follows the layout.
        log.Clear();
    }
};

TEST_F(HandicapBoardTest, AnAceUnderTheLastColumnsSevenComesUp) {
    layOut({"KS", "#2S 10C", "#3S #4S JC", "#5S #AD #6S QC", "#5D #10S #JS #4D KC", "#9S #QS #JH #4H #5H KH",
            "#3D #6D #8D #9D #10D #JD 7S"});
    Handicap handicap(game);
    ASSERT_TRUE(handicap.ApplyHandicap());
    // The face-up state stays with the place: AD arrives exposed in column 7, while 7S lies face
    // down at index 1 of column 4.
    EXPECT_EQ(column(game, 7), "#3D #6D #8D #9D #10D #JD AD");
    EXPECT_EQ(column(game, 4), "#5S #7S #6S QC");
    EXPECT_TRUE(handicap.Applied());
}

// Column 6 holds both the exposed 8D and the buried AH, so removing one card must not shift the
// place meant for the other.
TEST_F(HandicapBoardTest, OriginAndDestinationInOneColumnExchangeTheirPlaces) {
    layOut({"KS", "#2S 10C", "#3S #4S JC", "#5S #JD #6S QC", "#5D #10S #JS #4D KC", "#AH #QS #JH #4H #5H 8D",
            "#3D #6D #8C #9D #10D #QD JS"});
    Handicap handicap(game);
    ASSERT_TRUE(handicap.ApplyHandicap());
    EXPECT_EQ(column(game, 6), "#8D #QS #JH #4H #5H AH");
    EXPECT_EQ(Find(game, "AH")->CardStack(), &Column(game, 6));
}

TEST_F(HandicapBoardTest, SearchOrderDecidesBetweenCandidates) {
    struct Case {
        const char* name;
        std::vector<std::string> columns;
        int destinationColumn;
        int originColumn;
        int originIndex;
    };
    // Each board leaves several plausible candidates. In the second case, aces lie within reach in
    // columns 2, 4, 5 and 7; column 7 is excluded and 5 is the highest of the rest. In the last
    // case the aces are out of reach, exposed in column 1 or buried in column 7, so the 3S at the
    // bottom of column 3 is taken.
    const Case cases[] = {
        {"the highest column with a six to nine is the destination",
         {"6S", "#2S 10C", "#3S #4S 9C", "#5S #JD #6S QC", "#5D #10S #JS #4D KC", "#AH #QS #JH #4H #5H KD",
          "#3D #6D #8C #9D #10D #QD JS"},
         3,
         6,
         0},
        {"within a search the highest column below seven, then the deepest card",
         {"KS", "#AS 10C", "#3S #4S JC", "#5S #AD #6S QC", "#AC #10S #JS #4D KC", "#9S #QS #JH #4H #5H KH",
          "#3D #6D #AH #9D #10D #JD 7S"},
         7,
         5,
         0},
        {"an ace among the three deepest wins over a king, two, queen or three",
         {"KS", "#2S 10C", "#3S #4S JC", "#5S #QS #AD QC", "#KD #10S #JS #4D KC", "#2D #3H #JH #4H #5H KH",
          "#3D #6D #8D #9D #10D #JD 8S"},
         7,
         4,
         2},
        {"the last column is never an origin, the first has only its exposed card",
         {"AS", "#5S 10C", "#3S #4S JC", "#5D #9S #10D QC", "#JD #10S #JS #4D KC", "#8D #9H #JH #4H #5H KH",
          "#AD #6D #8C #9D #10H #JC 8S"},
         7,
         3,
         0},
    };
    for (const Case& c : cases) {
        layOut(c.columns);
        Handicap handicap(game);
        ASSERT_TRUE(handicap.ApplyHandicap()) << c.name;
        EXPECT_EQ(handicap.DestinationBotStack, &Column(game, c.destinationColumn)) << c.name;
        EXPECT_EQ(handicap.OriginBotStack, &Column(game, c.originColumn)) << c.name;
        EXPECT_EQ(handicap.OriginPosition, c.originIndex) << c.name;
    }
}

// The 8S is a valid destination, so the failure comes from the origin search alone: the exposed AS
// and the AD in the last column do not qualify, and the board must stay untouched.
TEST_F(HandicapBoardTest, NoOriginMeansNoSwap) {
    layOut({"AS", "#5S 10C", "#4S #4D JC", "#5D #6S #10D QC", "#JD #10S #JS #4C KC", "#8D #9H #JH #4H #5H KH",
            "#AD #6D #8C #9D #10H #JC 8S"});
    Handicap handicap(game);
    EXPECT_FALSE(handicap.ApplyHandicap());
    EXPECT_FALSE(handicap.Applied());
    EXPECT_EQ(column(game, 7), "#AD #6D #8C #9D #10H #JC 8S");
    EXPECT_EQ(refused(), 1);
}
