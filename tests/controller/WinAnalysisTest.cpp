#include "RulesTestSupport.h"

using namespace RulesTest;

class WinAnalysisTest : public RulesFixture {
protected:
    Game game{Quorvel::Model::RuleSetModel(), 1, 0};
};

TEST_F(WinAnalysisTest, AFreshDealHasBuriedCardsAndMoves) {
    EXPECT_FALSE(game.CanAutoWin());
    EXPECT_FALSE(game.CannotWin());
}

TEST_F(WinAnalysisTest, OpenColumnsCanBeFinishedWhateverThePileHolds) {
    // Turn every column card up; the 24 stock cards stay.
    for (BotStack* column : game.BotStacks()) {
        for (Card* card : column->Cards()) {
            if (card->IsFaceDown()) {
                card->Flip();
            }
        }
    }
    EXPECT_EQ(game.DrawStack()->Cards().size(), 24u);
    EXPECT_TRUE(game.CanAutoWin());

    for (BotStack* column : game.BotStacks()) {
        std::vector<Card*> cards = column->Cards();
        column->RemoveCards(cards);
    }
    EXPECT_TRUE(game.CanAutoWin());
}

TEST_F(WinAnalysisTest, AWonGameCanAutoWinAndHasNoMoveLeft) {
    ClearBoard(game);
    const char* suits = "CSHD";
    for (int f = 0; f < 4; ++f) {
        std::string run;
        for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
            run += std::string(rank) + suits[f] + " ";
        }
        Lay(game, Foundation(game, f), run);
    }
    EXPECT_TRUE(game.CanAutoWin());
    EXPECT_TRUE(game.CannotWin());
}

TEST_F(WinAnalysisTest, EveryCardIsTriedWhereverItLies) {
    ClearBoard(game);
    Lay(game, Column(game, 1), "#QC #JD");
    Lay(game, Column(game, 2), "9H");
    EXPECT_TRUE(game.CannotWin());

    // A buried, face-down card with a move counts: the Jack could go on the Queen of Clubs... if
    // the Queen were exposed; instead put a Ten of Spades, which takes the Nine of Hearts.
    Lay(game, Column(game, 3), "#10S");
    EXPECT_TRUE(game.CannotWin()); // a face-down destination takes nothing
    Lay(game, Column(game, 3), "10C");
    EXPECT_FALSE(game.CannotWin());

    // A stock card not drawn yet that could go to a foundation is a move.
    ClearBoard(game);
    Lay(game, Column(game, 1), "QC");
    EXPECT_TRUE(game.CannotWin());
    game.DrawStack()->AddCard(Find(game, "7D"));
    game.DrawStack()->AddCard(Find(game, "8D"));
    game.DrawStack()->AddCard(Find(game, "9D"));
    game.DrawStack()->AddCard(Find(game, "AS")); // a full fan sends it to the stock
    ASSERT_EQ(Names(game.DrawStack()->CardsToBePlayed()), "AS");
    EXPECT_FALSE(game.CannotWin());
}
