/*
 * Plays drags on a complete board through simulated pointer input and checks both what the views
 * show and what the game recorded. Each test begins from the layout that SetUp arranges, and some
 * arrange another one on top of it. A drag is either one `Drag` call or a `Press`, `MoveTo` and
 * `Release`, split up where a test must look at the board while the card is still held. Points are
 * taken from the views just before they are used, because layout and earlier moves shift them.
 */
#include <gtest/gtest.h>

#include "engine/ui/RectUtility.h"
#include "game/view/TestBoard.h"
#include "model/GameModelJson.h"

using namespace ViewTest;
using Engine::Vector2;
using Quorvel::View::CardTravelAnimation;
using RulesTest::Column;
using RulesTest::Foundation;
using RulesTest::Lay;
using RulesTest::Names;

namespace {

// Searches from every scene root instead of the board alone, so a flight is found wherever its
// card is parented.
bool AnyFlight(TestBoard& board) {
    std::vector<CardTravelAnimation*> flights;
    for (std::size_t i = 0; i < board.Scene.RootCount(); ++i) {
        board.Scene.Root(i).GetComponentsInChildren(flights, true);
    }
    return !flights.empty();
}

} // namespace

class DragDrop : public ::testing::Test {
protected:
    void SetUp() override {
        // Start-up has to come first, since Arrange rebuilds the game the manager already holds.
        board.StartUp();
        // Column 1 holds a face-up run of six, KH to 8S, on a face-down card; its fourth card, 10C,
        // fits on the Jack of Hearts of column 4 but not on the club foundation, since it is not
        // the last card of its column.
        board.Arrange(
            [](Game& game) {
                Lay(game, Column(game, 1), "#3H KH QC JD 10C 9D 8S");
                Lay(game, Column(game, 2), "KS");
                Lay(game, Column(game, 4), "JH");
                // The 3S takes the 2H of column 6 once that is free to move, so the 2H has two
                // legal targets after the AH lies on a foundation: this column and that
                // foundation.
                Lay(game, Column(game, 5), "3S");
                Lay(game, Column(game, 6), "#4H 2H");
                Lay(game, Column(game, 7), "AH");
                Lay(game, Foundation(game, 0), "AC 2C 3C 4C 5C 6C 7C 8C 9C");
                Lay(game, Foundation(game, 1), "AD 2D 3D");
            },
            "5C 6C QD", 3);
    }
    Game& TheGame() { return board.TheGame(); }
    TestBoard board;
};

TEST_F(DragDrop, ARunDroppedOnAnAcceptingColumnMovesInOrder) {
    // 10C is picked because it lies in the middle of the run: lifting it must bring 9D and 8S
    // along and leave KH QC JD behind.
    CardView& ten = board.ViewOf("10C");
    ASSERT_TRUE(ten.AutoMoveButton->Interactable());
    board.Press(TestBoard::GrabPoint(ten));
    board.MoveTo(TestBoard::GrabPoint(ten) + Vector2{0.0f, -40.0f});
    ASSERT_TRUE(ten.IsDragged());
    EXPECT_EQ(ten.Object().Parent(), &board.Manager->DraggedCardRect->Object());
    ASSERT_EQ(ten.DraggedCards().size(), 2u);
    EXPECT_EQ(ten.DraggedCards()[0]->Card(), board.CardOf("9D"));
    EXPECT_EQ(ten.DraggedCards()[1]->Card(), board.CardOf("8S"));
    EXPECT_FALSE(ten.AutoMoveButton->Interactable()) << "lifting the finger is no tap";
    // The point where the drag began stays under the finger.
    Vector2 pivot = ten.RootRect().Position();
    // The first move only starts the drag and leaves the card in place, so the finger is 48 below
    // the pivot: 8 from GrabPoint and 40 from the move. Going on by (300, -100) must therefore
    // shift the pivot by just that much, without the first 40.
    Vector2 finger = TestBoard::GrabPoint(ten) + Vector2{0.0f, -40.0f};
    board.MoveTo(finger + Vector2{300.0f, -100.0f});
    EXPECT_NEAR(ten.RootRect().Position().X, pivot.X + 300.0f, 0.01f);
    EXPECT_NEAR(ten.RootRect().Position().Y, pivot.Y - 100.0f, 0.01f);

    // No move comes before this release, so the point of the pointer-up itself decides the target.
    board.Release(TestBoard::CenterOf(board.Column(4).RT()));
    EXPECT_EQ(board.ColumnViewNames(1), "3H KH QC JD");
    EXPECT_EQ(board.ColumnViewNames(4), "JH 10C 9D 8S");
    // Three cards change columns, yet they count as one move, so one undo covers the whole run.
    EXPECT_EQ(TheGame().PlayerMoves().size(), 1u);
    EXPECT_FALSE(AnyFlight(board)) << "a drop moves at once";
    EXPECT_TRUE(board.ViewOf("10C").AutoMoveButton->Interactable());
    EXPECT_EQ(board.Manager->DraggedCardRect->ChildCount(), 0u);
}

TEST_F(DragDrop, RefusedDropsAndDropsOutsideEveryStackPutTheCardsBack) {
    // The points are worked out once, before the loop. They stay valid for all four cases because
    // each refused drop leaves the board as it was.
    const std::pair<const char*, Vector2> drops[] = {
        {"the club foundation", TestBoard::CenterOf(board.Foundations[0]->RT())},
        {"a column that refuses", TestBoard::CenterOf(board.Column(2).RT())},
        {"the draw pile", TestBoard::CenterOf(board.Pile->DrawCard->Transform())},
        {"nowhere", {540.0f, 60.0f}},
    };
    for (const auto& [where, point] : drops) {
        CardView& ten = board.ViewOf("10C");
        Vector2 before = ten.RootRect().Position();
        board.Drag(TestBoard::GrabPoint(ten), point);
        // One frame after the release the cards must be on their way: input locked and the ten not
        // yet back at its old position.
        board.Frames(1);
        // The run slides home in about 0.15 s rather than jumping there.
        EXPECT_TRUE(board.Manager->IsLocked()) << where;
        EXPECT_NE(ten.RootRect().Position(), before) << where;
        // At 60 frames a second 0.15 s is nine frames, so ten more are enough for the slide to end
        // and the lock to be given back.
        board.Frames(10);
        EXPECT_FALSE(board.Manager->IsLocked()) << where;
        EXPECT_TRUE(TheGame().PlayerMoves().empty()) << where;
        EXPECT_EQ(board.ColumnViewNames(1), "3H KH QC JD 10C 9D 8S") << where;
        // While held, the cards hang under DraggedCardRect. Being back in the right place is not
        // enough; they must also be children of their column again.
        for (const Engine::Ref<CardView>& view : board.Column(1).CardViewsList()) {
            EXPECT_EQ(view->Object().Parent(), &board.Column(1).Object()) << where;
        }
        EXPECT_EQ(ten.RootRect().Position(), before) << where;
        EXPECT_TRUE(ten.DraggedCards().empty());
        EXPECT_TRUE(ten.AutoMoveButton->Interactable()) << where;
        EXPECT_FALSE(ten.IsDragged());
    }
}

TEST_F(DragDrop, TheFingerChoosesTheTargetTheLaterFoundationAndFoundationsBeforeColumns) {
    // Foundation 3 is moved to overlap foundation 2; a point over both picks foundation 3.
    AceCardStackView& later = *board.Foundations[3];
    // Without this the row's layout group would put the foundation back into its own cell.
    later.LayoutElement->SetIgnoreLayout(true);
    later.RT().SetPosition(board.Foundations[2]->RT().Position() + Vector2{40.0f, 0.0f});
    board.Frames(1);
    // With cells 143 wide, foundation 2 reaches 71.5 to either side of its centre, and foundation
    // 3, shifted by 40, reaches from -31.5 to 111.5. An offset of 50 lies inside both. Both are
    // empty, so either could take the Ace.
    Vector2 overBoth = TestBoard::CenterOf(board.Foundations[2]->RT()) + Vector2{50.0f, 0.0f};
    board.Drag(TestBoard::GrabPoint(board.ViewOf("AH")), overBoth);
    EXPECT_EQ(Foundation(TheGame(), 3).BotCard(), board.CardOf("AH"));

    // Now over foundation 3 (holding AH) and column 5 (ending in 3S) at once: both take 2H, the
    // foundation wins.
    later.RT().SetPosition(board.Column(5).RT().Position());
    board.Frames(1);
    Vector2 overFoundationAndColumn = TestBoard::CenterOf(later.RT());
    // Makes sure that the point really lies over the column too; otherwise the foundation would
    // win without any competition.
    ASSERT_TRUE(
        Engine::RectUtility::RectangleContainsScreenPoint(board.Column(5).RT(), overFoundationAndColumn));
    board.Drag(TestBoard::GrabPoint(board.ViewOf("2H")), overFoundationAndColumn);
    EXPECT_EQ(Foundation(TheGame(), 3).BotCard(), board.CardOf("2H"));
}

TEST_F(DragDrop, TheNewestDrawnCardDropsOntoAColumnAndTheFanShowsTheNextOne) {
    CardView& queen = board.ViewOf("QD");
    board.Drag(TestBoard::CenterOf(queen.CardRect()) + Vector2{20.0f, 0.0f},
               TestBoard::CenterOf(board.Column(2).RT()));
    EXPECT_FALSE(AnyFlight(board));
    EXPECT_EQ(board.ColumnViewNames(2), "KS QD");
    EXPECT_EQ(TheGame().DrawStack()->CardAvailable(), board.CardOf("6C"));
    // The fan keeps its views as slots: after the Queen leaves, 6C is shown by slot 1, which
    // becomes the draggable one, and slot 2 is switched off.
    EXPECT_EQ(board.Pile->GetCardView(board.CardOf("6C")), board.Pile->DrawnCards[1].Get());
    EXPECT_TRUE(board.Pile->DrawnCards[1]->Draggable());
    EXPECT_FALSE(board.Pile->DrawnCards[2]->Object().ActiveSelf());
    // This includes the view that was just dragged. It must return to the fan even though its card
    // now belongs to column 2, because the slot is needed for later draws.
    for (const Engine::Ref<CardView>& view : board.Pile->DrawnCards) {
        EXPECT_EQ(view->Object().Parent(), &board.Pile->DrawnCardRT->Object());
    }
}

TEST_F(DragDrop, ATopCardHeldOffItsFoundationShowsTheCardBeneathAndIsRefusedBackOnIt) {
    AceCardStackView& diamonds = *board.Foundations[1];
    CardView& three = *diamonds.CardView;
    Vector2 grab = TestBoard::CenterOf(three.CardRect());
    board.Press(grab);
    board.MoveTo(grab + Vector2{0.0f, -300.0f});
    ASSERT_TRUE(three.IsDragged());
    // The view beneath has to appear while the Three is away, or the foundation would look empty
    // although it still holds AD and 2D.
    EXPECT_TRUE(diamonds.CardViewUnder->Object().ActiveSelf());
    EXPECT_TRUE(diamonds.CardViewUnder->Card()->Equals(board.CardOf("2D")));
    // Letting go at the starting point is a drop on the card's own foundation, which must not be
    // recorded as a move.
    board.Release(grab);
    EXPECT_TRUE(TheGame().PlayerMoves().empty());
    EXPECT_EQ(three.Object().Parent(), &diamonds.Object());
    // Later siblings are drawn on top, so the Three must return as the last child or the view of
    // the Two would cover it.
    EXPECT_EQ(three.Object().SiblingIndex(), static_cast<int>(diamonds.Object().ChildCount()) - 1);
}

TEST_F(DragDrop, CardsThatCannotBeTakenAndLockedInputStartNoDrag) {
    CardView* faceDown = board.Column(1).CardViewsList().front().Get();
    CardView* older = board.Pile->DrawnCards[0].Get();
    struct Case {
        const char* Name;
        CardView* View;
        Vector2 Grab;
    };
    const Case cases[] = {
        {"a face-down card", faceDown, TestBoard::GrabPoint(*faceDown)},
        {"an older drawn card", older, TestBoard::CenterOf(older->CardRect()) - Vector2{50.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        board.Drag(c.Grab, {540.0f, 700.0f});
        EXPECT_FALSE(c.View->IsDragged()) << c.Name;
        EXPECT_NE(c.View->Object().Parent(), &board.Manager->DraggedCardRect->Object()) << c.Name;
    }

    // An Ace alone on a foundation.
    board.Arrange([](Game& game) {
        Lay(game, Foundation(game, 2), "AS");
        Lay(game, Column(game, 2), "KS");
    });
    EXPECT_FALSE(board.Foundations[2]->CardView->Draggable());

    board.Manager->Lock();
    CardView& king = board.ViewOf("KS");
    board.Press(TestBoard::GrabPoint(king));
    // The locker lies over the board and keeps the pointer from the card, so the handler is also
    // called directly to show that the card itself refuses while input is locked.
    king.OnBeginDrag({TestBoard::GrabPoint(king), TestBoard::GrabPoint(king), {}, {}, true});
    EXPECT_FALSE(king.IsDragged()) << "input locked";
    board.Release(TestBoard::GrabPoint(king));
    board.Manager->Unlock();
}

// While a card is held nothing else may change the board: Escape, the undo control, a tap and the
// stock wait. The drop is then judged against the board as it is, so every card stays in one
// place and the stored game restores, whether the drop is taken or refused.
TEST_F(DragDrop, AHeldCardHoldsUpUndoTapsAndTheStockAndItsDropKeepsEveryCardOnce) {
    struct Case {
        const char* Name;
        int Target; // column
        // Moves on record after the drop, counting the one AutoPlayCard makes first: 1 + 1 = 2 for
        // the legal drop, 1 + 0 = 1 for the refused one.
        std::size_t Moves;
    };
    const Case cases[] = {{"a legal drop", 3, 2}, {"an illegal drop", 6, 1}};
    for (const Case& c : cases) {
        board.Arrange(
            [](Game& game) {
                Lay(game, Column(game, 1), "9H");
                Lay(game, Column(game, 2), "#5D 8S");
                Lay(game, Column(game, 3), "10S");
                Lay(game, Column(game, 5), "AH");
                Lay(game, Column(game, 6), "QD");
            },
            "", 3);
        // This puts one move on record, so that UndoMove has something to take back. That move
        // concerns the 8S, which is then carried along with the Nine, so an undo during the drag
        // would pull a card out of the held run.
        board.Manager->AutoPlayCard(board.CardOf("8S")); // onto the Nine of Hearts
        board.Frames(60);
        ASSERT_EQ(Names(board.Column(1).BotStack()->Cards()), "9H 8S") << c.Name;
        std::size_t drawn = TheGame().DrawStack()->DrawnCards().size();

        CardView& nine = board.ViewOf("9H");
        Vector2 grab = TestBoard::GrabPoint(nine);
        board.Press(grab);
        board.MoveTo(grab + Vector2{0.0f, -60.0f});
        ASSERT_TRUE(nine.IsDragged()) << c.Name;
        ASSERT_TRUE(board.Manager->IsCardHeld());
        // The next four calls each try to change the board in a different way. The last three call
        // the handlers directly, so it is not the covering locker that stops them.
        board.PressKey(Engine::Key::Escape);
        board.Manager->UndoMove();
        board.ViewOf("AH").OnCardCliked();
        board.Pile->OnClickDraw();
        // A full second passes, so that a change which was merely put off would show up in the
        // checks below.
        board.Frames(60);
        EXPECT_EQ(TheGame().PlayerMoves().size(), 1u) << c.Name;
        EXPECT_EQ(TheGame().DrawStack()->DrawnCards().size(), drawn) << c.Name;
        EXPECT_EQ(Names(board.Column(5).BotStack()->Cards()), "AH") << c.Name;

        Vector2 drop = TestBoard::CenterOf(board.Column(c.Target).RT());
        board.MoveTo(drop);
        board.Release(drop);
        EXPECT_FALSE(board.Manager->IsCardHeld());
        EXPECT_EQ(TheGame().PlayerMoves().size(), c.Moves) << c.Name;
        EXPECT_TRUE(TheGame().IsPlayable()) << c.Name;
        // Reads what the game itself has saved, not a copy made here, so the save must match the
        // board after a refused drop as well.
        auto model =
            Quorvel::Model::GameModelJson::Read(board.Store->GetString(Game::PLAYER_PREF_SAVE_JSON, ""));
        ASSERT_TRUE(model) << c.Name;
        Game restored(std::move(*model));
        EXPECT_TRUE(restored.IsPlayable()) << c.Name;
        EXPECT_TRUE(restored.ToModel().Equals(TheGame().ToModel())) << c.Name;
        EXPECT_EQ(restored.PlayerMoves().size(), c.Moves) << c.Name;

        // Once it is down (a refused card has slid home), the board answers again.
        board.Frames(12);
        board.Manager->UndoMove();
        EXPECT_EQ(TheGame().PlayerMoves().size(), c.Moves - 1) << c.Name;
        // The legal case still has one move on record here (2 - 1), while the next case counts
        // from none, so a new game comes in between.
        board.Manager->StartNewGame();
        board.Frames(240);
    }
}
