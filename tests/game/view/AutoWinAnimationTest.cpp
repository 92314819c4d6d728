/*
 * Drives arranged boards frame by frame to check when the automatic run starts, how it paces its
 * cards and how it gives input back. A test lays out cards, stores some by hand through AnimBoard,
 * and then reads the run's counters, the manager's lock counter and the log. The log is the record
 * of what the run sent: SentCards picks the cards out of it, so clearing it forgets the earlier
 * ones. Stores by hand have to come first, because the run starts from their count.
 */
#include "view/AutoWinAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "controller/RulesTestSupport.h"
#include "game/view/AnimBoard.h"
#include "view/CardTravelAnimation.h"
#include "view/CardView.h"

using namespace ViewTest;
using Quorvel::Controller::Game;
using RulesTest::Column;
using RulesTest::Foundation;
using RulesTest::Lay;

namespace {

// Turns seconds into frames, the unit the board helpers take: 3 * FPS is 180 frames, or three
// seconds.
constexpr int FPS = 60;
// Has to match the logged text to the letter, trailing space included: SentCards cuts off exactly
// this many characters and keeps the rest as the card's name.
const char* const NEXT_CARD = "AutoWinAnimation.StoreNextCard - NextCard : ";

// A finished foundation holds a full suit of 13, so one shorter pile is enough to answer false.
bool AllOnFoundations(const Game& game) {
    for (const auto* foundation : game.AceStacks()) {
        if (foundation->Cards().size() != 13) {
            return false;
        }
    }
    return true;
}

// The cards the run sent, in order, by their text form.
std::vector<std::string> SentCards(const AnimBoard& anim) {
    // The whole log is read again on each call. A result longer than the one a frame earlier
    // therefore means that a card was sent in that frame.
    std::vector<std::string> sent;
    for (const auto& line : anim.Board.Log.Lines()) {
        if (line.Text.starts_with(NEXT_CARD)) {
            sent.push_back(line.Text.substr(std::string(NEXT_CARD).size()));
        }
    }
    return sent;
}

// Runs the run to its end (idle again), at most `seconds`.
bool RunToTheEnd(AnimBoard& anim, int seconds = 60) {
    // Both conditions are needed: the run can be over while the board still has to settle. The
    // limit makes a run that never ends fail the caller's assertion; the default 60 seconds is
    // 3600 frames.
    return anim.FramesUntil([&] { return !anim.Run->AnimationStarted() && anim.Calm(); }, seconds * FPS);
}

// Builds the text that Lay takes by putting one suit behind each rank: suit "H" with ranks "A 2 3"
// gives "AH 2H 3H".
std::string Ranks(const std::string& suit, const char* ranks) {
    std::string text;
    for (const std::string& rank : RulesTest::Split(ranks)) {
        // The separator goes in front of each card but the first, so the text has no blank at
        // either end.
        text += (text.empty() ? "" : " ") + rank + suit;
    }
    return text;
}

} // namespace

// --- counting stores

TEST(AutoWinAnimation, RunStartsAtTheThirdStoreWhateverTheGesture) {
    enum Gesture { TAP, DRAG };
    struct Case {
        const char* What;
        std::vector<Gesture> Stores;
    };
    // The mixed row matters most: it passes only if taps and drags feed the same count.
    const std::vector<Case> cases = {
        {"taps", {TAP, TAP, TAP}}, {"drags", {DRAG, DRAG, DRAG}}, {"mixed", {DRAG, TAP, DRAG}}};
    const char* tens[] = {"10H", "10S", "10D"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        AnimBoard anim;
        anim.ArrangeFinish();
        for (std::size_t i = 0; i < c.Stores.size(); ++i) {
            // Checked with zero, one and two cards stored, so a run that starts too early is
            // caught at the store that caused it.
            EXPECT_FALSE(anim.Run->AnimationStarted()) << "before store " << i + 1;
            c.Stores[i] == TAP ? anim.StoreByTap(tens[i]) : anim.StoreByDrag(tens[i]);
            // The Tens are listed in foundation order, so i is also the index of the pile that
            // must receive the card: 10S at i = 1 lands on foundation 1. A gesture that missed
            // stops the test here rather than showing up later as a wrong count.
            const auto& stored = Foundation(anim.TheGame(), static_cast<int>(i)).Cards();
            ASSERT_EQ(RulesTest::Name(stored.back()->Model()), tens[i]) << "store " << i + 1 << " missed";
        }
        EXPECT_TRUE(anim.Run->AnimationStarted());
        EXPECT_TRUE(anim.Manager().IsLocked());
        // Starting the run uses up the count, so it reads 0 here and not 3.
        EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 0);

        ASSERT_TRUE(RunToTheEnd(anim));
        EXPECT_TRUE(AllOnFoundations(anim.TheGame()));
        EXPECT_EQ(anim.Manager().LockCounter(), 0);
        EXPECT_FALSE(anim.Board.LockerObject->ActiveSelf());
    }
}

// Stores count only once CanAutoWin is true, and the face-down King of Clubs keeps it false. The
// first two club stores leave the count at 0, the third turns the King and makes it 1, and the
// Tens of Hearts and Spades bring it to 3.
TEST(AutoWinAnimation, StoresWhileACardIsFaceDownDoNotCount) {
    AnimBoard anim;
    anim.Board.Arrange([](Game& game) {
        const char* suits[] = {"H", "S", "D", "C"};
        for (int f = 0; f < 4; ++f) {
            Lay(game, Foundation(game, f), Ranks(suits[f], "A 2 3 4 5 6 7 8 9"));
        }
        Lay(game, Column(game, 1), "KH QH JH 10H");
        Lay(game, Column(game, 2), "KS QS JS 10S");
        Lay(game, Column(game, 3), "KD QD JD 10D");
        // The # lays a card face down. The Ten, Jack and Queen of Clubs must leave in that order,
        // since the club foundation ends at the Nine.
        Lay(game, Column(game, 4), "#KC QC JC 10C");
    });
    ASSERT_FALSE(anim.TheGame().CanAutoWin());
    anim.StoreByTap("10C");
    anim.StoreByTap("JC");
    EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 0);
    // This store turns the King up: the game can finish from here, and the store counts.
    anim.StoreByTap("QC");
    ASSERT_TRUE(anim.TheGame().CanAutoWin());
    EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 1);
    EXPECT_FALSE(anim.Run->AnimationStarted());
    anim.StoreByTap("10H");
    EXPECT_FALSE(anim.Run->AnimationStarted());
    anim.StoreByTap("10S");
    EXPECT_TRUE(anim.Run->AnimationStarted());
    ASSERT_TRUE(RunToTheEnd(anim));
    EXPECT_TRUE(AllOnFoundations(anim.TheGame()));
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
}

TEST(AutoWinAnimation, SwitchedOffItNeverStarts) {
    AnimBoard anim;
    anim.Run->RunAutoWinAnimation = false;
    anim.ArrangeFinish();
    // Four stores in a row, one more than would start the run if it were switched on.
    for (const char* card : {"10H", "10S", "10D", "10C"}) {
        anim.StoreByTap(card);
    }
    // Three more seconds give a delayed start the time to show itself.
    anim.Board.Frames(3 * FPS);
    EXPECT_FALSE(anim.Run->AnimationStarted());
    EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 0);
    EXPECT_FALSE(anim.Manager().IsLocked());
    EXPECT_TRUE(SentCards(anim).empty());
}

// Each counted store opens a window of TimerBetweenStoredCardBeforeStartingAnimation seconds for
// the next one; a longer pause forgets the count.
TEST(AutoWinAnimation, APauseLongerThanTheWindowForgetsTheCount) {
    AnimBoard anim;
    // The frame counts below rest on this default; with another window they would prove nothing.
    ASSERT_FLOAT_EQ(anim.Run->TimerBetweenStoredCardBeforeStartingAnimation, 5.0f);
    anim.ArrangeFinish();
    anim.StoreByTap("10H");
    anim.StoreByTap("10S");
    EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 2);
    // The window is 300 frames long; six more, a tenth of a second, put the pause clearly past its
    // end.
    anim.Board.Frames(5 * FPS + 6);
    EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 0);
    // With the count forgotten the timer rests at -1, which keeps "no window open" apart from a
    // window that has just reached zero.
    EXPECT_FLOAT_EQ(anim.Run->CurrentTimeBetweenStoredCardBeforeAnimation, -1.0f);

    // Three stores 3 s apart: more than the window from first to last, less between two.
    anim.StoreByTap("10D");
    EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 1);
    anim.Board.Frames(3 * FPS);
    anim.StoreByTap("10C");
    anim.Board.Frames(3 * FPS);
    EXPECT_FALSE(anim.Run->AnimationStarted());
    // The Jack can go up because the Ten of Hearts was stored earlier. It comes 6 s after the Ten
    // of Diamonds, yet that store still counts: each store opened a new 5 s window and the gaps
    // are only 3 s.
    anim.StoreByTap("JH");
    EXPECT_TRUE(anim.Run->AnimationStarted());
    ASSERT_TRUE(RunToTheEnd(anim));
    EXPECT_TRUE(AllOnFoundations(anim.TheGame()));
}

// --- the run

TEST(AutoWinAnimation, RunSpeedsUpAndTakesTheSourcesInTurn) {
    AnimBoard anim;
    anim.ArrangeFinish();
    anim.StoreByTap("10H");
    anim.StoreByTap("10S");
    anim.StoreByTap("10D");
    ASSERT_TRUE(anim.Run->AnimationStarted());
    // Taken after the three stores by hand, so the difference at the end is made up of the run's
    // own moves.
    const std::size_t movesAtStart = anim.TheGame().PlayerMoves().size();

    // The first interval is measured from the start of the run, the later ones from the card
    // before.
    double previous = anim.Board.Scene.Clock().Time();
    std::vector<double> intervals;
    for (int frame = 0; frame < 60 * FPS && anim.Run->AnimationStarted(); ++frame) {
        // Comparing the log around a single frame fixes the time of each sending to within one
        // frame.
        const std::size_t before = SentCards(anim).size();
        anim.Board.Frames(1);
        if (SentCards(anim).size() > before) {
            const double now = anim.Board.Scene.Clock().Time();
            intervals.push_back(now - previous);
            previous = now;
        }
        if (frame == 30) {
            // Input stays locked for the whole run.
            anim.Board.PressKey(Engine::Key::Escape);
        }
    }
    ASSERT_FALSE(anim.Run->AnimationStarted());

    // Half a second passes before the first card. The next waits shrink by 0.3 s a card, from 1.7
    // down to 0.5; one more step would give 0.2, but the wait stops falling at 0.25.
    const std::vector<double> expected = {0.5,  1.7,  1.4,  1.1,  0.8,  0.5, 0.25,
                                          0.25, 0.25, 0.25, 0.25, 0.25, 0.25};
    ASSERT_EQ(intervals.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Two and a half frames, about 0.04 s, allow for timers that can fire only on a frame, and
        // stay far below the 0.3 s step.
        EXPECT_NEAR(intervals[i], expected[i], 2.5 / FPS) << "interval before card " << i + 1;
    }
    // Column 1, 2, 3, 4, then round again: each card from the source after the last one's.
    const std::vector<std::string> order = {"Jack Heart",  "Jack Spades",  "Jack Diamond",  "Ten Club",
                                            "Queen Heart", "Queen Spades", "Queen Diamond", "Jack Club",
                                            "King Heart",  "King Spades",  "King Diamond",  "Queen Club",
                                            "King Club"};
    EXPECT_EQ(SentCards(anim), order);
    EXPECT_TRUE(AllOnFoundations(anim.TheGame()));
    EXPECT_TRUE(anim.TheGame().IsWon());
    EXPECT_EQ(anim.TheGame().PlayerMoves().size(), movesAtStart + 13) << "each card is a move of its own";
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
    // A counter back at zero could hide one unlock too many; this warning would give it away.
    EXPECT_EQ(anim.Board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
}

TEST(AutoWinAnimation, NextCardWaitsForTheLastOneToLand) {
    AnimBoard anim;
    // Longer than the shortest wait between cards, so that the landing and not the timer decides
    // when the next card leaves.
    anim.Run->TravelAnimationDuration = 1.0f;
    anim.ArrangeFinish();
    anim.StoreByTap("10H");
    anim.StoreByTap("10S");
    anim.StoreByTap("10D");
    ASSERT_TRUE(anim.Run->AnimationStarted());
    std::vector<double> sentAt;
    for (int frame = 0; frame < 60 * FPS && anim.Run->AnimationStarted(); ++frame) {
        const std::size_t before = SentCards(anim).size();
        anim.Board.Frames(1);
        if (SentCards(anim).size() > before) {
            sentAt.push_back(anim.Board.Scene.Clock().Time());
            // Never two cards in the air at once.
            EXPECT_EQ(anim.Flights().size(), 1u) << "card " << sentAt.size();
        }
    }
    ASSERT_EQ(sentAt.size(), 13u);
    // Past the sixth card the interval is 0.25 s, but each card flies for a second.
    for (std::size_t i = 7; i < sentAt.size(); ++i) {
        // Starts with the gap between the seventh and eighth cards. The allowance of half a frame,
        // about 0.008 s, covers rounding in the clock.
        EXPECT_GE(sentAt[i] - sentAt[i - 1], 1.0 - 0.5 / FPS) << "card " << i + 1;
    }
    EXPECT_TRUE(AllOnFoundations(anim.TheGame()));
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
}

// The foundations hold 9 + 11 + 12 + 11 = 43 cards, the columns 3 and the draw pile 6, a full deck
// of 52. The three stores empty the columns, so the six cards left for the run can come only from
// the pile.
TEST(AutoWinAnimation, CardsLeftOnlyInTheDrawPileAreAllPlayed) {
    AnimBoard anim;
    anim.Board.Arrange(
        [](Game& game) {
            Lay(game, Foundation(game, 0), Ranks("H", "A 2 3 4 5 6 7 8 9"));
            Lay(game, Foundation(game, 1), Ranks("S", "A 2 3 4 5 6 7 8 9 10 J"));
            Lay(game, Foundation(game, 2), Ranks("D", "A 2 3 4 5 6 7 8 9 10 J Q"));
            Lay(game, Foundation(game, 3), Ranks("C", "A 2 3 4 5 6 7 8 9 10 J"));
            Lay(game, Column(game, 1), "10H");
            Lay(game, Column(game, 2), "QS");
            Lay(game, Column(game, 3), "KD");
        },
        "KC KH QH JH KS QC", 2);
    anim.StoreByTap("10H");
    anim.StoreByTap("QS");
    anim.StoreByTap("KD");
    ASSERT_TRUE(anim.Run->AnimationStarted());
    // A card taken from the stock shows its face as it leaves the pile, not only once it lands.
    int flyingFrames = 0;
    // The checks sit inside the wait's condition because they concern cards in mid-flight; after
    // the wait those cards have landed.
    ASSERT_TRUE(anim.FramesUntil(
        [&] {
            for (const auto& ref : anim.Board.Pile->DrawnCards) {
                const Quorvel::View::CardView* view = ref.Get();
                // A card is in flight while its object carries a CardTravelAnimation. The null
                // check must come first, as the next condition goes through the view.
                if (view != nullptr &&
                    view->Object().GetComponent<Quorvel::View::CardTravelAnimation>() != nullptr) {
                    ++flyingFrames;
                    EXPECT_FALSE(view->Card()->IsFaceDown()) << view->Card()->ToString();
                    // A ratio of 1 shows nothing but the back, so any value below it means the
                    // face has begun to appear.
                    EXPECT_LT(view->FlipRatio(), 1.0f) << view->Card()->ToString();
                }
            }
            return !anim.Run->AnimationStarted() && anim.Calm();
        },
        60 * FPS));
    // Without this the checks above would also pass if no flight had ever been seen.
    EXPECT_GT(flyingFrames, 0);

    EXPECT_EQ(SentCards(anim).size(), 6u);
    EXPECT_TRUE(AllOnFoundations(anim.TheGame()));
    EXPECT_EQ(anim.LogCount("Fail to find"), 0);
    EXPECT_EQ(anim.LogCount("Move not available"), 0);
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
}

TEST(AutoWinAnimation, RunThatFindsNoCardStopsLogsAndUnlocks) {
    AnimBoard anim;
    anim.Board.Arrange(
        [](Game& game) {
            Lay(game, Foundation(game, 0), Ranks("H", "A 2 3 4 5 6 7 8 9"));
            Lay(game, Foundation(game, 1), Ranks("S", "A 2 3 4 5 6 7 8 9"));
            Lay(game, Foundation(game, 2), Ranks("D", "A 2 3 4 5 6 7 8 9"));
            Lay(game, Foundation(game, 3), Ranks("C", "A 2 3 4 5 6 7 8"));
            Lay(game, Column(game, 1), "10H");
            Lay(game, Column(game, 2), "10S");
            Lay(game, Column(game, 3), "10D");
            // The Nine of Clubs lies under the Ten: nothing can go up after the three Tens.
            Lay(game, Column(game, 4), "JH JS JD 9C 10C");
        },
        "", 1);
    anim.StoreByTap("10H");
    anim.StoreByTap("10S");
    anim.StoreByTap("10D");
    // The run starts although no card can follow: the start depends on the counted stores, and the
    // search for a next card comes later.
    ASSERT_TRUE(anim.Run->AnimationStarted());
    // Leaves only the lines of the run's own search to be counted below.
    anim.Board.Log.Clear();
    ASSERT_TRUE(RunToTheEnd(anim, 5));

    // One fruitless search logs eight lines, i from 0 to 7, and then gives up. A second round
    // would double the number.
    EXPECT_EQ(anim.LogCount("AutoWinAnimation.GetNextCardToPlay - i : "), 8);
    EXPECT_EQ(anim.LogCount("AutoWinAnimation.GetNextCardToPlay - i : 7, index : 7"), 1);
    EXPECT_EQ(anim.LogCount("AutoWinAnimation.GetNextCardToPlay - Fail to find the next card to play"), 1);
    EXPECT_EQ(anim.LogCount("AutoWinAnimation.StoreNextCard - GetNextCardToPlay returned null. "
                            "lastStackStoredIndex : 0"),
              1);
    EXPECT_TRUE(SentCards(anim).empty());
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
    EXPECT_FALSE(anim.Board.LockerObject->ActiveSelf());
    EXPECT_EQ(anim.Run->CurrentCardStoredBeforeAnimation, 0);
    // The player goes on by hand.
    const std::size_t moves = anim.TheGame().PlayerMoves().size();
    // One more move in the list proves that the tap reached the game through the released lock.
    anim.Board.Tap(TestBoard::CenterOf(anim.Board.StockButtonObject->Transform()));
    EXPECT_EQ(anim.TheGame().PlayerMoves().size(), moves + 1);
}

TEST(AutoWinAnimation, NewGameDuringTheRunLeavesInputUnlocked) {
    struct Case {
        const char* What;
        bool WithCardInTheAir;
    };
    for (const Case& c : {Case{"before the first card", false}, Case{"while a card flies", true}}) {
        SCOPED_TRACE(c.What);
        AnimBoard anim;
        anim.ArrangeFinish();
        anim.StoreByTap("10H");
        anim.StoreByTap("10S");
        anim.StoreByTap("10D");
        ASSERT_TRUE(anim.Run->AnimationStarted());
        if (c.WithCardInTheAir) {
            ASSERT_TRUE(anim.FramesUntil([&] { return !anim.Flights().empty(); }, 2 * FPS));
        } else {
            // Ten frames are about 0.17 s, well inside the half second the run waits before its
            // first card.
            anim.Board.Frames(10);
            ASSERT_TRUE(anim.Flights().empty());
        }

        anim.Manager().StartNewGame();
        EXPECT_FALSE(anim.Run->AnimationStarted());
        // The lock is given up within StartNewGame itself, before another frame runs.
        EXPECT_FALSE(anim.Run->HoldsLock());
        ASSERT_TRUE(anim.FramesUntil([&] { return anim.Calm(); }));
        // Gives a timer or landing left over from the old run time to act, which would show as a
        // move, a held lock or a warning.
        anim.Board.Frames(5 * FPS);
        EXPECT_EQ(anim.Manager().LockCounter(), 0);
        EXPECT_FALSE(anim.Board.LockerObject->ActiveSelf());
        EXPECT_EQ(anim.Board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
        EXPECT_TRUE(anim.TheGame().PlayerMoves().empty()) << "the old run played into the new game";
    }
}

TEST(AutoWinAnimation, RunHiddenOrRemovedMidwayGivesItsLockBack) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "removed" : "hidden");
        AnimBoard anim;
        anim.ArrangeFinish();
        anim.StoreByTap("10H");
        anim.StoreByTap("10S");
        anim.StoreByTap("10D");
        ASSERT_TRUE(anim.Run->HoldsLock());
        if (destroy) {
            // From here on the test does not read anim.Run, since its object is being removed.
            // That is why it waits on the flights and not through RunToTheEnd.
            anim.Board.Scene.Destroy(anim.Run->Object());
        } else {
            anim.Run->Object().SetActive(false);
        }
        ASSERT_TRUE(anim.FramesUntil([&] { return anim.Flights().empty(); }));
        anim.Board.Frames(2);
        EXPECT_EQ(anim.Manager().LockCounter(), 0);
        // Together with the zero counter this shows that the lock was given back exactly once.
        EXPECT_EQ(anim.Board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
        // The manager goes on without a running run: the player finishes by hand.
        anim.StoreByTap("10C");
        EXPECT_EQ(anim.Manager().LockCounter(), 0);
    }
}
