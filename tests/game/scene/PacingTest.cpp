// How long the board's animations take on the real scene, in frame time: a tapped card, the deal
// and the finishing run. Each figure is bounded on both sides, so that neither a sluggish value nor
// one too quick to follow slips in.

#include "game/scene/SceneTestSupport.h"

#include <numeric>

#include "controller/AceStack.h"
#include "view/AutoWinAnimation.h"

namespace SceneTest {
namespace {

class PacingTest : public SceneFixture {
protected:
    // Frames until `done` holds, at most `limit`; -1 if it never does.
    template <class Done> int FramesUntil(Done done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    std::size_t StoredCards() const {
        std::size_t count = 0;
        for (const auto* foundation : CurrentGame().AceStacks()) {
            count += foundation->Cards().size();
        }
        return count;
    }
};

TEST_F(PacingTest, ATappedCardLandsAfterAQuarterOfASecond) {
    SaveBoard({{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""});
    BuildScene();
    Tap("AH");
    const int frames = FramesUntil([&] { return FoundationText(0) == "AH"; });
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames * STEP, 0.25, 0.04);
}

TEST_F(PacingTest, TheDealTakesAboutOneSecondAndAFifth) {
    SaveBoard({{"KC", "QD", "JC", "10D", "9C", "8D", "7C"}, {}, ""});
    BuildScene();
    Tap(Centre(parts.Layout.NewGame.Button->Transform()));
    ASSERT_TRUE(Manager().IsLocked());
    const int frames = FramesUntil([&] { return !Manager().IsLocked(); });
    ASSERT_GT(frames, 0);
    EXPECT_NEAR(frames * STEP, 1.2, 0.15);
}

TEST_F(PacingTest, TheFinishingRunStartsBriskAndSoonPlaysACardEveryFifthOfASecond) {
    // Nothing face down: the third card the player stores starts the run, which plays the other 29.
    SaveBoard({{"KH QS JH 10S 9H 8S 7H 6S", "KS QH JS 10H 9S 8H 7S 6H", "KC QD JC 10D 9C 8D 7C 6D",
                "KD QC JD 10C 9D 8C 7D 6C", "", "", ""},
               {"AH 2H 3H 4H 5H", "AS 2S 3S 4S 5S", "AC 2C 3C 4C 5C", "AD 2D 3D 4D 5D"},
               ""});
    BuildScene();
    for (const char* card : {"6H", "6S", "6C"}) {
        const std::size_t before = StoredCards();
        Tap(card);
        ASSERT_GT(FramesUntil([&] { return StoredCards() == before + 1; }), 0);
        Frames(1);
    }
    ASSERT_TRUE(Manager().IsLocked()) << "the run has started";

    // The frame at which each further card reaches its foundation.
    std::vector<int> landings;
    int frame = 0;
    std::size_t stored = StoredCards();
    while (!CurrentGame().IsWon() && frame < 1200) {
        Frames(1);
        ++frame;
        if (StoredCards() != stored) {
            stored = StoredCards();
            landings.push_back(frame);
        }
    }
    ASSERT_TRUE(CurrentGame().IsWon());
    ASSERT_EQ(landings.size(), 29u);
    std::vector<double> gaps;
    for (std::size_t i = 1; i < landings.size(); ++i) {
        gaps.push_back((landings[i] - landings[i - 1]) * STEP);
    }
    // The first card leaves 0.2 s after the start and flies 0.2 s.
    EXPECT_NEAR(landings[0] * STEP, 0.4, 0.05);
    EXPECT_NEAR(gaps[0], 0.6, 0.05);
    EXPECT_NEAR(gaps[1], 0.4, 0.05);
    // Then a card every fifth of a second at most: closer when the cards left would not be home
    // within the run's five seconds.
    for (std::size_t i = 2; i < gaps.size(); ++i) {
        EXPECT_GE(gaps[i], 0.1) << "gap " << i;
        EXPECT_LE(gaps[i], 0.2 + 0.05) << "gap " << i;
    }
    const double whole = std::accumulate(gaps.begin(), gaps.end(), landings[0] * STEP);
    EXPECT_LT(whole, 5.0 + 0.1);
}

// Every card face up in four columns, none home: the three Aces tapped start a run of 49 cards.
const Board FULL_BOARD = {
    {"KH QS JH 10S 9H 8S 7H 6S 5H 4S 3H 2S AH", "KS QH JS 10H 9S 8H 7S 6H 5S 4H 3S 2H AS",
     "KC QD JC 10D 9C 8D 7C 6D 5C 4D 3C 2D AC", "KD QC JD 10C 9D 8C 7D 6C 5D 4C 3D 2C AD", "", "", ""},
    {},
    ""};

TEST_F(PacingTest, AFullBoardIsHomeWithinFiveSecondsAndAPressPlaysTheRestAtOnce) {
    for (bool pressed : {false, true}) {
        SCOPED_TRACE(pressed ? "pressed" : "untouched");
        SaveBoard(FULL_BOARD);
        BuildScene();
        for (const char* card : {"AH", "AS", "AC"}) {
            const std::size_t before = StoredCards();
            Tap(card);
            ASSERT_GT(FramesUntil([&] { return StoredCards() == before + 1; }), 0);
            Frames(1);
        }
        ASSERT_TRUE(Manager().IsLocked()) << "the run has started";
        if (pressed) {
            Frames(60);
            ASSERT_FALSE(CurrentGame().IsWon());
            Tap(Centre(parts.Views.Columns[5]->RT()));
            EXPECT_LE(FramesUntil([&] { return CurrentGame().IsWon(); }), 15)
                << "at once, after the card in the air";
        } else {
            const int frames = FramesUntil([&] { return CurrentGame().IsWon(); });
            ASSERT_GT(frames, 0);
            EXPECT_LE(frames * STEP, 5.0 + 0.1);
        }
        EXPECT_EQ(CurrentGame().PlayerMoves().size(), 52u) << "every card a move of its own";
        Frames(5);
        EXPECT_FALSE(Manager().AutoWinAnimation->AnimationStarted());
    }
}

} // namespace
} // namespace SceneTest
