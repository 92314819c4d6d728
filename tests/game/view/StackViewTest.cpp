/*
 * Arranges cards in the model and checks what the foundation, column and draw pile views make of
 * them. Arrange lays the cards out and brings the views up to date, whereas tests that change a
 * stack themselves must call UpdateCards or UpdateCardStackView before they look. A column takes
 * one pooled view per card, a foundation has a view for its top card and one for the rank beneath,
 * and the draw pile reuses three views for its newest cards. A view can thus change its card, so
 * lookups by card go through GetCardView.
 */
#include <gtest/gtest.h>

#include "engine/ui/LayoutRebuilder.h"
#include "game/view/TestBoard.h"

using namespace ViewTest;
using RulesTest::Column;
using RulesTest::Foundation;
using RulesTest::Lay;

namespace {

// A hidden view is answered first, because it may have no card to name. A shown one gives for
// example "2H draggable".
std::string Shown(const CardView& view) {
    if (!view.Object().ActiveSelf()) {
        return "hidden";
    }
    return RulesTest::Name(view.Card()->Model()) + (view.Draggable() ? " draggable" : "");
}

} // namespace

TEST(FoundationView, ShowsTheTopCardAndTheRankBeneath) {
    struct Case {
        const char* Cards;
        const char* Top;
        const char* Under;
    };
    const Case cases[] = {
        {"", "hidden", "hidden"},
        {"AH", "AH", "hidden"}, // an Ace cannot be dragged off
        {"AH 2H", "2H draggable", "AH"},
        {"AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH", "KH draggable", "QH"},
    };
    TestBoard board;
    board.StartUp();
    for (const Case& c : cases) {
        board.Arrange([&](Game& game) { Lay(game, Foundation(game, 2), c.Cards); });
        AceCardStackView& view = *board.Foundations[2];
        EXPECT_EQ(Shown(*view.CardView), c.Top) << c.Cards;
        EXPECT_EQ(Shown(*view.CardViewUnder), c.Under) << c.Cards;
        if (view.CardViewUnder->Object().ActiveSelf()) {
            // Derived by rank, not the stack's own card object.
            EXPECT_NE(view.CardViewUnder->Card(), board.CardOf(c.Under));
            EXPECT_EQ(view.CardViewUnder->CurrentCardStackView(), &view);
        }
        EXPECT_TRUE(view.CardView->AlwaysFaceUp());
    }
}

TEST(FoundationView, ResizeSetsTheTopViewAndTheFoundationButNotTheViewBeneath) {
    TestBoard board;
    board.StartUp();
    AceCardStackView& view = *board.Foundations[0];
    // A width of 7 marks the view beneath, so that a resize reaching it would be seen.
    view.CardViewUnder->LayoutElement->SetPreferredWidth(7.0f);
    view.ResizeCards({50.0f, 80.0f});
    EXPECT_FLOAT_EQ(view.CardView->LayoutElement->PreferredWidth(), 50.0f);
    EXPECT_FLOAT_EQ(view.CardView->LayoutElement->PreferredHeight(), 80.0f);
    EXPECT_FLOAT_EQ(view.LayoutElement->PreferredHeight(), 80.0f);
    EXPECT_FLOAT_EQ(view.CardViewUnder->LayoutElement->PreferredWidth(), 7.0f);
}

TEST(ColumnView, OverlapLeavesVerticalSpacingOfEachCoveredCard) {
    TestBoard board;
    board.StartUp();
    BotCardStackView& column = board.Column(1);
    column.LayoutElement->SetPreferredWidth(100.0f);
    // A new preferred width reaches the rectangles only through a layout pass, so one is forced
    // before UpdateCards works out the overlap from the card size.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(column.RT().Root());
    column.UpdateCards();
    // With 20 of each covered card left in sight, -139 means a card 159 high: 20 - 159.
    EXPECT_FLOAT_EQ(column.VerticalLayout->Spacing(), -139.0f);
}

TEST(ColumnView, AnEmptyColumnShowsItsPlaceholderAndAimsAtCardHeight) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game&) {});
    BotCardStackView& column = board.Column(3);
    float h = board.Manager->CardSize().Y;
    EXPECT_TRUE(column.CardViewsList().empty());
    EXPECT_TRUE(column.EmptyCard->Object().ActiveSelf());
    EXPECT_FLOAT_EQ(column.EmptyCard->PreferredHeight(), h);
    EXPECT_EQ(column.AimingPoint->AnchoredPosition(), (Engine::Vector2{0.0f, h}));
    // The aiming point is where the top of a card placed into the column goes.
    EXPECT_FLOAT_EQ(column.AimingPoint->Position().Y, column.RT().Position().Y);
}

TEST(ColumnView, OneViewPerCardInStackOrderOnlyFaceUpCardsDraggable) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, Column(game, 2), "#9C 8D"); });
    BotCardStackView& column = board.Column(2);
    ASSERT_EQ(column.CardViewsList().size(), 2u);
    EXPECT_EQ(board.ColumnViewNames(2), "9C 8D");
    EXPECT_FALSE(column.CardViewsList()[0]->Draggable());
    EXPECT_TRUE(column.CardViewsList()[1]->Draggable());
    EXPECT_FALSE(column.EmptyCard->Object().ActiveSelf());
    // Later cards are later siblings, so they are drawn over earlier ones.
    EXPECT_LT(column.CardViewsList()[0]->Object().SiblingIndex(),
              column.CardViewsList()[1]->Object().SiblingIndex());
    // The aiming point is VerticalSpacing below the top of the last card.
    float lastTop = column.CardViewsList()[1]->RootRect().Position().Y;
    EXPECT_NEAR(column.AimingPoint->Position().Y, lastTop - 20.0f, 0.5f);
    // No card means no view: the lookup gives null instead of some first match.
    EXPECT_EQ(column.GetCardView(nullptr), nullptr);
    EXPECT_EQ(column.GetCardView(board.CardOf("8D")), column.CardViewsList()[1].Get());
}

TEST(ColumnView, GrowingRebuildsTheViewsShrinkingKeepsTheFirstOnes) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, Column(game, 4), "KS QH JC"); });
    BotCardStackView& column = board.Column(4);
    std::vector<Engine::Ref<CardView>> before = column.CardViewsList();
    // Counted with three views in the column, so four cards give inUse + 1 and two give inUse - 1.
    std::size_t inUse = board.CardPool->InUseCount();

    Game& game = board.TheGame();
    // The model is changed directly, so the views follow only when UpdateCards is called.
    Lay(game, Column(game, 4), "10H");
    column.UpdateCards();
    EXPECT_EQ(board.ColumnViewNames(4), "KS QH JC 10H");
    EXPECT_EQ(board.CardPool->InUseCount(), inUse + 1);

    // Copied after the growth, which may have replaced the earlier views. The copy also keeps the
    // fourth view within reach once the column has let it go.
    before = column.CardViewsList();
    Column(game, 4).RemoveCard(board.CardOf("10H"));
    Column(game, 4).RemoveCard(board.CardOf("JC"));
    column.UpdateCards();
    EXPECT_EQ(board.ColumnViewNames(4), "KS QH");
    EXPECT_EQ(column.CardViewsList()[0], before[0]);
    EXPECT_EQ(column.CardViewsList()[1], before[1]);
    EXPECT_FALSE(before[3]->Object().ActiveSelf()) << "surplus views go back to the pool";
    EXPECT_EQ(board.CardPool->InUseCount(), inUse - 1);
}

TEST(ColumnView, ARedrawPutsViewsBackInStackOrder) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, Column(game, 1), "KS QH JC"); });
    BotCardStackView& column = board.Column(1);
    // Puts KS in front, so the card views read QH JC KS until the redraw.
    column.CardViewsList()[0]->CardRect().SetAsLastSibling();
    column.UpdateCards();
    // The views are counted from the end because the column may have other children ahead of them:
    // with five children they are 2, 3 and 4.
    std::size_t n = column.RT().ChildCount();
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(&column.RT().GetChild(n - 3 + i), &column.CardViewsList()[i]->CardRect());
    }
}

TEST(ColumnView, UpdateCardsPosStepsTheViewsDown) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, Column(game, 1), "KS QH JC"); });
    board.Column(1).UpdateCardsPos();
    // The third view is two steps of 20 down: 2 * -20 = -40.
    EXPECT_EQ(board.Column(1).CardViewsList()[2]->RootRect().AnchoredPosition(),
              (Engine::Vector2{0.0f, -40.0f}));
}

TEST(DrawPileView, ShowsTheNewestThreeDrawnCardsOnlyTheNewestPlayable) {
    struct Case {
        int Drawn;
        const char* Bring; // a card brought to the front of the fan afterwards, as the finishing run does
        const char* Shown; // left to right
        const char* Playable;
    };
    const Case cases[] = {
        {0, "", "", ""},
        {1, "", "AH", "AH"},
        {3, "", "AH 2H 3H", "3H"},
        {3, "5H", "2H 3H 5H", "5H"}, // four drawn: 5H 3H 2H AH, the oldest not shown
    };
    for (const Case& c : cases) {
        TestBoard board;
        board.StartUp();
        // With three drawn, 4H and 5H stay in the stock, so 5H is still undrawn when it is brought
        // forward.
        board.Arrange([](Game&) {}, "AH 2H 3H 4H 5H", c.Drawn);
        if (*c.Bring != '\0') {
            board.Pile->SetCardAsNext(board.CardOf(c.Bring));
        }
        std::string shown;
        std::string playable;
        for (const Engine::Ref<CardView>& view : board.Pile->DrawnCards) {
            if (!view->Object().ActiveSelf()) {
                continue;
            }
            std::string name = RulesTest::Name(view->Card()->Model());
            shown += (shown.empty() ? "" : " ") + name;
            if (view->Draggable() && view->AutoMoveButton->Interactable()) {
                // Names are joined without a blank, so a second playable card would give "2H3H"
                // and fail the comparison.
                playable += name;
            }
            EXPECT_EQ(view->CurrentCardStackView(), board.Pile);
        }
        EXPECT_EQ(shown, c.Shown) << c.Drawn << c.Bring;
        EXPECT_EQ(playable, c.Playable) << c.Drawn << c.Bring;
        // The fan has three views even when nothing is drawn; unused ones are hidden, not removed.
        EXPECT_EQ(board.Pile->DrawnCards.size(), 3u);
        if (*c.Bring != '\0') {
            EXPECT_NE(board.Pile->GetCardView(board.CardOf("5H")), nullptr);
            EXPECT_EQ(board.Pile->GetCardView(board.CardOf("AH")), nullptr) << "in the pile but not shown";
        }
    }
}

TEST(DrawPileView, TheStockPictureGivesWayWhenTheStockRunsOutAndComesBackAtTheRecycle) {
    TestBoard board;
    board.StartUp();
    board.Arrange(
        [](Game& game) {
            // Every card but three on the board, so that the pile holds exactly three.
            for (int c = 1; c <= 7; ++c) {
                // Seven columns of up to seven cards take 49, which is the deck of 52 less the
                // three named below. A card that already has a stack is skipped, so none is laid
                // twice.
                for (Card& card : game.Deck().Cards()) {
                    if (card.CardStack() == nullptr && RulesTest::Column(game, c).Cards().size() < 7 &&
                        RulesTest::Name(card.Model()) != "AH" && RulesTest::Name(card.Model()) != "2H" &&
                        RulesTest::Name(card.Model()) != "3H") {
                        RulesTest::Column(game, c).AddCard(&card);
                    }
                }
            }
        },
        "AH 2H 3H", 2);
    EXPECT_TRUE(board.Pile->DrawCard->Object().ActiveSelf());
    EXPECT_FALSE(board.Pile->DrawCardEmpty->Object().ActiveSelf());
    EXPECT_EQ(board.Pile->DrawCard->GetPicture(), board.Skin->CardBack);
    // Two of the three are drawn already; this tap draws the last and empties the stock.
    board.Tap(TestBoard::CenterOf(board.Pile->DrawCard->Transform()));
    EXPECT_FALSE(board.Pile->DrawCard->Object().ActiveSelf());
    EXPECT_TRUE(board.Pile->DrawCardEmpty->Object().ActiveSelf());
    // The empty stock is tapped through its own picture in the scene; here the draw is asked for
    // directly.
    board.Pile->OnClickDraw();
    // A draw on the empty stock turns the drawn cards back into it.
    EXPECT_TRUE(board.Pile->DrawCard->Object().ActiveSelf());
    EXPECT_FALSE(board.Pile->DrawCardEmpty->Object().ActiveSelf());
}

TEST(DrawPileView, ADrawRedrawsThePileAndLogsItEvenWhenTheGameIsNotActive) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game&) {}, "AH 2H", 1);
    board.TheGame().Active = false;
    // Cleared so that only the lines of the coming click are counted.
    board.Log.Clear();
    board.Pile->OnClickDraw();
    EXPECT_TRUE(board.TheGame().PlayerMoves().empty());
    // The count stays at 1 because the inactive game refused the draw.
    EXPECT_TRUE(board.Log.Contains("DrawnCards : 1"));
    EXPECT_TRUE(board.Log.Contains("- Ace Heart"));
    EXPECT_EQ(board.Log.Count(Platform::LogLevel::Info, "Cards"), 3) << "the pile line, DrawnCards and Cards";

    board.TheGame().Active = true;
    board.Pile->OnClickDraw();
    ASSERT_EQ(board.TheGame().PlayerMoves().size(), 1u);
    // AH stays in place 0 and the card just drawn takes place 1.
    EXPECT_EQ(Shown(*board.Pile->DrawnCards[1]), "2H draggable");
}

TEST(DrawPileView, AHiddenViewDoesNotAnswerForTheCardItShowedLast) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, Column(game, 1), "2S"); }, "AH", 1);
    ASSERT_NE(board.Pile->GetCardView(board.CardOf("AH")), nullptr);
    Game& game = board.TheGame();
    // Taken from the pile before it is laid on the foundation, so the card has one stack at a
    // time.
    game.DrawStack()->RemoveCard(board.CardOf("AH"));
    Lay(game, Foundation(game, 0), "AH");
    board.Manager->UpdateCardStackView();
    EXPECT_EQ(board.Pile->GetCardView(board.CardOf("AH")), nullptr);
    // A stale answer from the pile could stand in for the foundation's view here.
    EXPECT_EQ(board.Manager->GetCardView(board.CardOf("AH")), board.Foundations[0]->CardView.Get());
}

TEST(DrawPileView, ResizeSizesTheStockTheFanAndTheOverlap) {
    TestBoard board;
    board.StartUp();
    board.Pile->ResizeCards({100.0f, 160.0f});
    EXPECT_FLOAT_EQ(board.Pile->DrawCardSize->PreferredHeight(), 160.0f);
    EXPECT_FLOAT_EQ(board.Pile->DrawCardSizeEmpty->PreferredWidth(), 100.0f);
    EXPECT_FLOAT_EQ(board.Pile->DrawnCards[2]->LayoutElement->PreferredWidth(), 100.0f);
    // Each fan card covers three quarters of the one before it: 100 - 75 leaves 25 in sight.
    EXPECT_FLOAT_EQ(board.Pile->DrawnCardsLayout->Spacing(), -75.0f);
}
