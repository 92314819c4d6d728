/*
 * Checks a card view by itself and on a board: how it turns, when its button works, how it takes
 * its size and skin, and what is left of it after a trip through the pool. Most of the turning
 * tests bind a Card to a pooled view with SetController and then step the clock. FlipRatio is the
 * state they share: 0 is the face and 1 the back, and the widths of the two pictures follow from
 * it.
 */
#include <gtest/gtest.h>

#include "game/view/TestBoard.h"

using namespace ViewTest;
using Engine::Axis;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;
using RulesTest::Lay;

namespace {

// A card view fresh from the pool, under the play zone, with the board's skin.
CardView& LooseView(TestBoard& board) {
    // A pooled view comes without a skin, so one is set before a card is bound. The view still has
    // no card when it is returned.
    auto* view = dynamic_cast<CardView*>(board.CardPool->GetPoolableInstance(*board.PlayZoneObject));
    view->SetCardData(board.Skin);
    return *view;
}

// The back is ratio times the card's width and the front takes the rest, so a turn at 0.5 shows
// both at half width.
float BackWidth(CardView& view) {
    return view.BackImage->Transform().Width();
}
float FrontWidth(CardView& view) {
    return view.FrontImage->Transform().Width();
}

} // namespace

TEST(CardView, BindingSetsTheTurnStateAndATurnLastsFlipAnimationTime) {
    struct Case {
        bool FaceDown;
        bool WasFlip;
        float AtBinding;
        float AtHalfTurn;
        float AtEnd;
    };
    // 0 shows the face, 1 the back; a turn to be seen starts from the other side.
    const Case cases[] = {
        {false, false, 0.0f, 0.0f, 0.0f}, // face up, nothing to show
        {true, false, 1.0f, 1.0f, 1.0f},  // face down, nothing to show
        {false, true, 1.0f, 0.5f, 0.0f},  // revealed: back, then face
        {true, true, 0.0f, 0.5f, 1.0f},   // turned back down by an undo: face, then back
    };
    for (const Case& c : cases) {
        // A new board for each case, as each changes the clock's step.
        TestBoard board;
        board.StartUp();
        CardView& view = LooseView(board);
        Card card({CardValue::Seven, CardColor::Heart}, c.FaceDown);
        card.WasFlip = c.WasFlip;
        // Binding reads WasFlip to choose the starting side and then clears it, so the same turn
        // is not shown twice.
        view.SetController(&card);
        SCOPED_TRACE(testing::Message() << "face down " << c.FaceDown << ", was flip " << c.WasFlip);
        EXPECT_FALSE(card.WasFlip) << "the view consumes the flag";
        EXPECT_FLOAT_EQ(view.FlipRatio(), c.AtBinding);
        float w = view.CardRect().Width();
        EXPECT_FLOAT_EQ(BackWidth(view), w * c.AtBinding);
        EXPECT_FLOAT_EQ(FrontWidth(view), w * (1.0f - c.AtBinding));
        // 0.1 s at the default 0.2 s turn: five steps of 1/50 s at 5 per second.
        board.Scene.Clock().SetFixedStep(0.02);
        board.Frames(5);
        EXPECT_NEAR(view.FlipRatio(), c.AtHalfTurn, 1e-4f);
        EXPECT_NEAR(BackWidth(view), w * c.AtHalfTurn, 1e-2f);
        // Five more steps of 0.1 finish the turn, from 0.5 to 0 or to 1.
        board.Frames(5);
        EXPECT_NEAR(view.FlipRatio(), c.AtEnd, 1e-4f);

        // Binding the same card again shows its end state at once.
        view.SetController(&card);
        EXPECT_FLOAT_EQ(view.FlipRatio(), c.FaceDown ? 1.0f : 0.0f);
    }
}

TEST(CardView, ACardTurnedWhileShownTurnsFromWhereItIs) {
    TestBoard board;
    board.StartUp();
    CardView& view = LooseView(board);
    Card card({CardValue::Two, CardColor::Club}, false);
    view.SetController(&card);
    board.Scene.Clock().SetFixedStep(0.02);
    // The view follows a flip of a card it already shows, without being bound again.
    card.Flip();
    board.Frames(3);
    // Each 0.02 s step moves the ratio by 0.1, so three frames bring it from 0 to 0.3.
    EXPECT_NEAR(view.FlipRatio(), 0.3f, 1e-4f);
    card.Flip();
    board.Frames(1);
    // Turning back goes on from 0.3 down to 0.2; a restart from the far side would have given 0.9.
    EXPECT_NEAR(view.FlipRatio(), 0.2f, 1e-4f);
}

TEST(CardView, AnAlwaysFaceUpViewShowsItsFaceAndKeepsItsButton) {
    TestBoard board;
    board.StartUp();
    CardView& view = LooseView(board);
    view.SetAlwaysFaceUp();
    Card card({CardValue::Queen, CardColor::Spades}, true);
    // The card is face down and marked as just turned, so both reasons to show the back are
    // present and must be ignored.
    card.WasFlip = true;
    view.SetController(&card);
    EXPECT_TRUE(view.AutoMoveButton->Interactable());
    board.Frames(30);
    EXPECT_FLOAT_EQ(BackWidth(view), 0.0f);
    EXPECT_FLOAT_EQ(FrontWidth(view), view.CardRect().Width());
    EXPECT_EQ(view.FrontImage->GetPicture(), board.Skin->CardFronts->Spades_Queen);
    EXPECT_EQ(view.BackImage->GetPicture(), board.Skin->CardBack);
}

TEST(CardView, TheButtonFollowsTheFaceAndTheDrawPilesAvailableCard) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, RulesTest::Column(game, 1), "#5H 6S"); }, "AH 2H 3H", 3);
    // In a column the button depends on the face alone: the covered, face-down Five cannot be
    // tapped.
    EXPECT_FALSE(board.Column(1).GetCardView(board.CardOf("5H"))->AutoMoveButton->Interactable());
    EXPECT_TRUE(board.Column(1).GetCardView(board.CardOf("6S"))->AutoMoveButton->Interactable());
    // The fan shows AH 2H 3H from left to right; only the newest, 3H, can be tapped.
    for (const Engine::Ref<CardView>& drawn : board.Pile->DrawnCards) {
        bool newest = drawn->Card()->Equals(board.CardOf("3H"));
        // The three drawn cards are face up, so here it is the place in the fan that decides.
        EXPECT_EQ(drawn->AutoMoveButton->Interactable(), newest) << drawn->Card()->ToString();
        // Binding alone agrees with the redraw.
        drawn->SetController(drawn->Card());
        EXPECT_EQ(drawn->AutoMoveButton->Interactable(), newest) << drawn->Card()->ToString();
    }
}

TEST(CardView, ASkinWithoutFrontsIsRefused) {
    TestBoard board;
    board.StartUp();
    CardView& view = LooseView(board);
    auto broken = std::make_shared<Quorvel::Data::CardData>();
    // Has a back but no fronts, so it would leave the view without a face to show.
    broken->CardBack = std::make_shared<const Engine::Picture>(1, 1);
    view.SetCardData(broken);
    view.SetCardData(nullptr);
    // Both the incomplete skin and the null one were ignored, and the skin set before is still
    // there.
    EXPECT_EQ(view.CardData(), board.Skin);
}

TEST(CardView, SizingFollowsTheCardHeightNowAndAgainAfterADelay) {
    TestBoard board;
    board.StartUp();
    CardView& view = LooseView(board);
    // Sized for the board of the stack view that holds it.
    view.SetCurrentCardStackView(&board.Column(1));
    view.SpacingWhenDragging = 30;
    view.UpdateRatio();
    float h = board.Manager->CardSize().Y;
    EXPECT_FLOAT_EQ(view.LayoutElement->PreferredHeight(), h);
    // Negative for a card taller than 30: at a height of 100 the spacing is -70, so each card
    // starts 30 below the one before it.
    EXPECT_FLOAT_EQ(view.CardStackLayout->Spacing(), 30.0f - h);
    EXPECT_EQ(view.CardStackLayout->GetPadding(), (Engine::Padding{0.0f, 0.0f, 30.0f, 0.0f}));
    EXPECT_TRUE(view.IsInvoking("UpdateRatioLater"));
    // A wrong height is put in on purpose; only the delayed second sizing can set it right in the
    // frames that follow.
    view.LayoutElement->SetPreferredHeight(1.0f);
    board.Frames(3);
    EXPECT_FALSE(view.IsInvoking("UpdateRatioLater"));
    EXPECT_FLOAT_EQ(view.LayoutElement->PreferredHeight(), h);
}

TEST(CardView, AViewGivenBackToThePoolComesBackBlank) {
    TestBoard board;
    board.StartUp();
    // A view from the opening deal, so it has a card, a stack, a skin and dragging switched on,
    // all of which the pool must clear.
    CardView& column = *board.Column(7).CardViewsList().back();
    ASSERT_TRUE(column.Draggable());
    board.CardPool->StorePoolableInstance(&column);
    EXPECT_FALSE(column.Object().ActiveSelf());
    EXPECT_EQ(column.Card(), nullptr);
    EXPECT_EQ(column.CurrentCardStackView(), nullptr);
    EXPECT_EQ(column.CardData(), nullptr);
    EXPECT_FALSE(column.Draggable());
    EXPECT_FALSE(column.AlwaysFaceUp());
    EXPECT_FALSE(column.IsReset());
    auto* again = dynamic_cast<CardView*>(board.CardPool->GetPoolableInstance(*board.PlayZoneObject));
    // The pool hands out the very view it was just given, so the checks below are about reuse and
    // not about a new object.
    EXPECT_EQ(again, &column);
    EXPECT_EQ(again->Card(), nullptr);
    EXPECT_FALSE(again->Draggable());
}

TEST(CardView, ATapPlaysTheCardOnlyWhileInputIsFree) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, RulesTest::Column(game, 1), "AS"); });
    CardView& ace = board.ViewOf("AS");
    board.Manager->Lock();
    // The handler is called directly, so the locker object plays no part and the view has to
    // respect the manager's lock by itself.
    ace.OnCardCliked();
    EXPECT_EQ(ace.Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
    board.Manager->Unlock();
    ace.OnCardCliked();
    // Once the lock is released the same call starts a flight, which shows that the first refusal
    // was due to the lock and not to the card.
    EXPECT_NE(ace.Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
}
