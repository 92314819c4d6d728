/*
 * Checks the flight that carries a card view from one stack to another, and the easing curve it
 * follows. AutoPlayCard puts a CardTravelAnimation on the card's view, moves the view into the
 * manager's DraggedCardRect layer and takes one input lock; the game's move is performed only when
 * the flight lands. The tests step the board by frames and compare view positions, the model's
 * move list, the lock counter and the log at chosen times. Flights cut short, flights without a
 * move and flights that overlap must also leave the lock balanced.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/view/TestBoard.h"
#include "view/EaseCurve.h"

using namespace ViewTest;
using Quorvel::View::CardAnimation;
using Quorvel::View::CardTravelAnimation;
using Quorvel::View::EaseCurve;
using RulesTest::Column;
using RulesTest::Foundation;
using RulesTest::Lay;

namespace {

// Gives null when the card is not flying, which tests use both to find a flight and to show that
// there is none.
CardTravelAnimation* FlightOn(CardView& view) {
    return view.Object().GetComponent<CardTravelAnimation>();
}

// Counts writes under the save key in the recorded calls. Earlier writes are included, so callers
// compare with a count taken beforehand.
int SavesOfTheGame(const RulesTest::RecordingStore& store) {
    return static_cast<int>(std::count(store.Calls.begin(), store.Calls.end(),
                                       std::string("Set ") + Game::PLAYER_PREF_SAVE_JSON));
}

// No card view may be left in the moving-cards layer once everything has landed.
std::size_t CardsInFlightLayer(TestBoard& board) {
    return board.Manager->DraggedCardRect->ChildCount();
}

} // namespace

// The expected values follow 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625. Inputs
// outside the end points are held at the nearest end. With points (1, 10) and (3, 20), input 2 is
// t = 0.5 and gives 15. A curve without points gives 0.
TEST(EaseCurve, EaseInOutFollowsTheSmoothStep) {
    EaseCurve curve = EaseCurve::InOut({0.0f, 0.0f}, {1.0f, 1.0f});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.84375f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 1.0f);
    EXPECT_FLOAT_EQ(EaseCurve::InOut({1.0f, 10.0f}, {3.0f, 20.0f}).Evaluate(2.0f), 15.0f);
    EXPECT_FLOAT_EQ(EaseCurve().Evaluate(0.5f), 0.0f);
}

// Gives each test a fresh board with two legal moves that do not touch each other, so flights can
// run alone or at the same time.
class CardTravel : public ::testing::Test {
protected:
    void SetUp() override {
        board.StartUp();
        // The Ace of Spades goes to the first foundation; the Queen of Spades carries the Jack and
        // the Ten to the King of Diamonds in column 3.
        board.Arrange([](Game& game) {
            // The # lays a card face down. The Queen's run is three cards long, so moving it also
            // covers carried cards.
            Lay(game, Column(game, 1), "#2C KH QS JH 10S");
            Lay(game, Column(game, 2), "#3C AS");
            Lay(game, Column(game, 3), "KD");
        });
    }
    TestBoard board;
};

TEST_F(CardTravel, TheCardGlidesAlongTheEasedPathAndTheMoveIsPerformedOnLanding) {
    // A step of 1/64 s is exact in binary, so the times add up without rounding: 32 frames are
    // exactly the 0.5 s of the flight.
    board.Scene.Clock().SetFixedStep(1.0 / 64.0);
    CardView& ace = board.ViewOf("AS");
    int savesBefore = SavesOfTheGame(*board.Store);
    board.Manager->AutoPlayCard(board.CardOf("AS"));
    CardTravelAnimation* flight = FlightOn(ace);
    ASSERT_NE(flight, nullptr);
    EXPECT_EQ(flight->Duration, 0.5f);
    EXPECT_EQ(flight->TargetStackView(), board.Foundations[0]);
    EXPECT_EQ(ace.Object().Parent(), &board.Manager->DraggedCardRect->Object());
    EXPECT_EQ(board.Manager->LockCounter(), 1);
    EXPECT_TRUE(board.LockerObject->ActiveSelf());
    // A flight to a foundation lands on the foundation's own rectangle.
    Engine::Vector2 layerOrigin = board.Manager->DraggedCardRect->Position();
    // Flight points are relative to the layer that holds the flying view, so the layer's own
    // position is taken off.
    EXPECT_EQ(flight->TargetPoint(), board.Foundations[0]->RT().Position() - layerOrigin);
    Engine::Vector2 origin = flight->OriginPoint();
    Engine::Vector2 target = flight->TargetPoint();

    board.Frames(8); // 0.125 s
    EXPECT_EQ(board.Manager->LockCounter(), 1)
        << "started by its creator and again by its first frame: one lock";
    // 0.125 s of 0.5 s is a quarter of the way in time, but the eased position is only 0.15625 of
    // the distance.
    EXPECT_FLOAT_EQ(flight->Progress, 0.25f);
    Engine::Vector2 at = ace.RootRect().LocalPosition();
    EXPECT_NEAR(at.X, origin.X + (target.X - origin.X) * 0.15625f, 1e-3f);
    EXPECT_NEAR(at.Y, origin.Y + (target.Y - origin.Y) * 0.15625f, 1e-3f);
    board.Frames(8); // 0.25 s
    // Halfway in time the curve gives 0.5, so the card is at the midpoint.
    EXPECT_NEAR(ace.RootRect().LocalPosition().X, (origin.X + target.X) / 2.0f, 1e-3f);
    EXPECT_TRUE(board.TheGame().PlayerMoves().empty()) << "the move waits for the landing";
    EXPECT_EQ(SavesOfTheGame(*board.Store), savesBefore);

    // The raw pointer dangles once the flight is removed; a Ref turns false instead, so it can be
    // tested after the landing.
    Engine::Ref<CardTravelAnimation> flying(flight);
    board.Frames(16);
    EXPECT_FALSE(flying) << "a flight is used once and removed";
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
    EXPECT_EQ(Foundation(board.TheGame(), 0).BotCard(), board.CardOf("AS"));
    // Landing saves the game once; the check above showed no save while the card was still in the
    // air.
    EXPECT_EQ(SavesOfTheGame(*board.Store), savesBefore + 1);
    EXPECT_EQ(board.Foundations[0]->CardView->Card(), board.CardOf("AS"));
    EXPECT_EQ(board.Manager->LockCounter(), 0);
    EXPECT_FALSE(board.LockerObject->ActiveSelf());
    EXPECT_EQ(CardsInFlightLayer(board), 0u);
    EXPECT_EQ(board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
    EXPECT_TRUE(board.Log.Contains("CardTravelAnimation.SetTarget - originPoint : ("));
    // The flight was started by its creator and met again by its first frame, yet the start is
    // logged once.
    EXPECT_EQ(board.Log.Count(Platform::LogLevel::Info, "CardTravelAnimation.StartAnimation"), 1);
    EXPECT_EQ(board.Log.Count(Platform::LogLevel::Info, "CardTravelAnimation.EndAnimation"), 1);
}

TEST_F(CardTravel, AFlightOfDurationZeroEndsOnItsFirstFrame) {
    CardView& ace = board.ViewOf("AS");
    board.Manager->AutoPlayCard(board.CardOf("AS"), 0.0f);
    CardTravelAnimation* flight = FlightOn(ace);
    float progressAtEnd = -1.0f;
    // Progress is read from inside the end event, while the flight still exists. The -1 it starts
    // from would remain if the event never fired.
    flight->OnAnimationEnd.AddListener([&] { progressAtEnd = flight->Progress; });
    board.Frames(1);
    EXPECT_EQ(progressAtEnd, 0.0f) << "no visible movement";
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
    EXPECT_EQ(board.Manager->LockCounter(), 0);
}

TEST_F(CardTravel, ARunFliesWithItsCardAndLandsInColumnOrder) {
    CardView& queen = board.ViewOf("QS");
    CardView& jack = board.ViewOf("JH");
    board.Manager->AutoPlayCard(board.CardOf("QS"));
    CardTravelAnimation* flight = FlightOn(queen);
    ASSERT_NE(flight, nullptr);
    // A flight into a column lands on the column's aiming point.
    Engine::Vector2 layerOrigin = board.Manager->DraggedCardRect->Position();
    EXPECT_EQ(flight->TargetPoint(), board.Column(3).AimingPoint->Position() - layerOrigin);
    // Only the cards on top of the Queen are carried, the Jack first and then the Ten, in the
    // order they lay in the column.
    ASSERT_EQ(queen.DraggedCards().size(), 2u);
    EXPECT_EQ(queen.DraggedCards()[0].Get(), &jack);
    // Carried views hang under the carrier's own layout, so moving the Queen moves them as well.
    EXPECT_EQ(jack.Object().Parent(), &queen.CardStackLayout->Object());
    board.Frames(10);
    // The carried cards hang below the carrier, SpacingWhenDragging apart.
    EXPECT_NEAR(jack.RootRect().Position().Y, queen.RootRect().Position().Y - 16.0f, 0.5f);

    // With the ten frames before, this is past the half second the flight lasts.
    board.Frames(30);
    EXPECT_EQ(board.ColumnViewNames(1), "2C KH");
    EXPECT_EQ(board.ColumnViewNames(3), "KD QS JH 10S");
    EXPECT_TRUE(queen.DraggedCards().empty());
    for (const Engine::Ref<CardView>& view : board.Column(3).CardViewsList()) {
        EXPECT_EQ(view->Object().Parent(), &board.Column(3).Object());
    }
    EXPECT_EQ(CardsInFlightLayer(board), 0u);
    EXPECT_EQ(board.Manager->LockCounter(), 0);
}

TEST_F(CardTravel, ATapWhileAFlightRunsDoesNothing) {
    board.Tap(TestBoard::GrabPoint(board.ViewOf("AS")));
    ASSERT_NE(FlightOn(board.ViewOf("AS")), nullptr);
    ASSERT_TRUE(board.LockerObject->ActiveSelf());
    CardView& queen = board.ViewOf("QS");
    board.Tap(TestBoard::GrabPoint(queen));
    // Calling the handler directly skips the locker object that stops the tap above, so here the
    // refusal has to come from the lock itself.
    queen.OnCardCliked(); // even past the locker
    EXPECT_EQ(FlightOn(queen), nullptr);
    // Long enough for the Ace to land; a second move would mean that one of the taps had been kept
    // and played later.
    board.Frames(40);
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
    EXPECT_EQ(board.Manager->LockCounter(), 0);
}

TEST_F(CardTravel, AFlightRemovedBeforeItLandsGivesTheLockBack) {
    // Removing the flight, or putting its card view away, before the end.
    for (bool removeComponent : {true, false}) {
        // Looked up anew in each round, since the board was redrawn at the end of the round
        // before.
        CardView& ace = board.ViewOf("AS");
        board.Manager->AutoPlayCard(board.CardOf("AS"));
        // Five frames are well short of the half second, so the flight is cut off in mid-air.
        board.Frames(5);
        ASSERT_EQ(board.Manager->LockCounter(), 1);
        if (removeComponent) {
            board.Scene.Destroy(*FlightOn(ace));
        } else {
            ace.Object().SetActive(false);
        }
        board.Frames(1);
        EXPECT_EQ(board.Manager->LockCounter(), 0) << removeComponent;
        EXPECT_FALSE(board.LockerObject->ActiveSelf());
        EXPECT_TRUE(board.TheGame().PlayerMoves().empty()) << "a removed flight delivers nothing";
        // Waits past the time the flight would have landed, in case its move was only put off.
        board.Frames(40);
        EXPECT_TRUE(board.TheGame().PlayerMoves().empty());
        EXPECT_EQ(board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
        // Puts the Ace back for the next round: its move was never performed, so the redraw
        // returns it to its column from the model.
        ace.Object().SetActive(true);
        board.Manager->UpdateCardStackView();
    }
}

TEST_F(CardTravel, TwoOverlappingFlightsKeepInputLockedUntilTheLastLands) {
    board.Manager->AutoPlayCard(board.CardOf("AS"), 0.2f);
    board.Frames(3);
    // A direct AutoPlayCard is accepted while input is locked, unlike a tap on a card, so a second
    // flight can join the first.
    board.Manager->AutoPlayCard(board.CardOf("QS"), 0.5f);
    EXPECT_EQ(board.Manager->LockCounter(), 2);
    // The first flight has now had 15 frames, 0.25 s of its 0.2 s, and has landed. The second has
    // had 12, 0.2 s of its 0.5 s, and still holds its lock.
    board.Frames(12);
    EXPECT_EQ(board.Manager->LockCounter(), 1);
    EXPECT_TRUE(board.LockerObject->ActiveSelf());
    board.Frames(30);
    EXPECT_EQ(board.Manager->LockCounter(), 0);
    EXPECT_FALSE(board.LockerObject->ActiveSelf());
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 2u);
}

TEST_F(CardTravel, AFlightWithoutACardViewRemovesItselfWithoutALock) {
    Engine::SceneObject& loose = board.Scene.CreateObject("Loose", board.PlayZoneObject);
    auto& flight = loose.AddComponent<CardTravelAnimation>();
    flight.Manager = board.Manager;
    flight.SetTarget(&board.Column(3), nullptr);
    flight.StartAnimation();
    // The flight gives up inside StartAnimation, before it takes a lock; the component itself is
    // gone after the next frame.
    EXPECT_TRUE(board.Log.Contains("Destorying"));
    EXPECT_EQ(board.Manager->LockCounter(), 0);
    board.Frames(1);
    EXPECT_EQ(loose.GetComponent<CardTravelAnimation>(), nullptr);
}

TEST_F(CardTravel, AFlightWithoutAMoveStillPutsItsCardBack) {
    CardView& king = board.ViewOf("KD");
    // Built by hand, so the curve, manager and duration that a flight needs are set here before
    // its first frame.
    auto& flight = king.Object().AddComponent<CardTravelAnimation>();
    flight.AnimationEase = EaseCurve::InOut({0.0f, 0.0f}, {1.0f, 1.0f});
    flight.Manager = board.Manager;
    flight.SetParentBotCard(false);
    flight.Duration = 0.1f;
    flight.SetTarget(&board.Column(5), nullptr);
    board.Frames(1); // started by its first frame
    EXPECT_EQ(board.Manager->LockCounter(), 1);
    board.Frames(10);
    // The flight aimed at column 5, but without a move the model still has the King in column 3,
    // and the view goes back to where the model says.
    EXPECT_EQ(king.Object().Parent(), &board.Column(3).Object());
    EXPECT_EQ(board.Manager->LockCounter(), 0);
    EXPECT_TRUE(board.TheGame().PlayerMoves().empty());
}

TEST(CardTravelTeardown, ABoardClosedWhileCardsFlyEndsCleanly) {
    // Held by pointer so that the board can be destroyed inside the test, with two flights under
    // way.
    auto board = std::make_unique<TestBoard>();
    board->StartUp();
    board->Arrange([](Game& game) {
        Lay(game, Column(game, 1), "#2C KH QS JH 10S");
        Lay(game, Column(game, 2), "#3C AS");
        Lay(game, Column(game, 3), "KD");
    });
    board->Manager->AutoPlayCard(board->CardOf("AS"));
    board->Manager->AutoPlayCard(board->CardOf("QS"));
    board->Frames(3);
    ASSERT_EQ(board->Manager->LockCounter(), 2);
    // Nothing is checked afterwards: the test passes if tearing down the board with both locks
    // held does not crash.
    board.reset();
}
