/*
 * Checks the rules shared by the foundations, columns and pile: which cards they hand out, add,
 * remove and compare, and how a card's link to its stack follows along. The fixture clears a seed
 * 1 game and lays four cards in column 1, so each test starts from the same short column. Cards
 * are looked up in the game, so the stacks and the tests handle the same objects.
 */
#include "RulesTestSupport.h"

using namespace RulesTest;

class CardStackTest : public RulesFixture {
protected:
    Game game{Quorvel::Model::RuleSetModel(), 1, 0};

    void SetUp() override {
        ClearBoard(game);
        Lay(game, Column(game, 1), "#5H 6S 4D 3C");
    }
};

TEST_F(CardStackTest, CardsUnderGivesTheCardAndEverythingOnIt) {
    BotStack& column = Column(game, 1);
    // A separate object that lies in no stack; looking it up still yields the column's own Four
    // and what lies on it.
    Card otherCopyOfFour(Model("4D"));
    struct Case {
        const Card* card;
        const char* expected;
    };
    // The column is no descending run (a Six lies on a Five), so the expected tails follow
    // position in the stack, not the rules of play.
    const Case cases[] = {
        {Find(game, "4D"), "4D 3C"}, {Find(game, "5H"), "5H 6S 4D 3C"},
        {Find(game, "3C"), "3C"},    {&otherCopyOfFour, "4D 3C"}, // found by rank and suit
        {Find(game, "KH"), ""},      {nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Names(column.CardsUnder(c.card)), c.expected);
    }
}

TEST_F(CardStackTest, AddingTwiceAndRemovingAnAbsentCardChangeNothingButTheStackLink) {
    BotStack& column = Column(game, 1);
    Card* four = Find(game, "4D");
    column.AddCard(four);
    // Both cards already lie here, so neither is added and no line is logged.
    column.AddCards({four, Find(game, "3C")});
    EXPECT_EQ(Names(column.Cards()), "5H 6S 4D 3C");
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "CardStack.AddCards"), 0);

    Card* king = Find(game, "KH");
    Lay(game, Column(game, 2), "KH");
    // The king lies in column 2, which goes on listing it; only its link is cleared.
    column.RemoveCard(king);
    EXPECT_EQ(Column(game, 2).Cards().size(), 1u);
    EXPECT_EQ(king->CardStack(), nullptr);
    EXPECT_EQ(Names(column.Cards()), "5H 6S 4D 3C");
}

TEST_F(CardStackTest, AddCardsLogsEachCardItAdds) {
    BotStack& column = Column(game, 2);
    column.AddCards({Find(game, "KH"), Find(game, "QS")});
    EXPECT_EQ(Names(column.Cards()), "KH QS");
    EXPECT_EQ(Find(game, "QS")->CardStack(), &column);
    EXPECT_TRUE(log.Contains("CardStack.AddCards - Card Added : King Heart"));
    EXPECT_TRUE(log.Contains("CardStack.AddCards - Card Added : Queen Spades"));
}

TEST_F(CardStackTest, RemoveCardsTakesOnlyPresentCards) {
    BotStack& column = Column(game, 1);
    Card* king = Find(game, "KH");
    Lay(game, Column(game, 2), "KH");
    column.RemoveCards({Find(game, "4D"), Find(game, "3C"), king});
    EXPECT_EQ(Names(column.Cards()), "5H 6S");
    EXPECT_EQ(Find(game, "3C")->CardStack(), nullptr);
    EXPECT_EQ(king->CardStack(), &Column(game, 2)); // absent here, so left alone
}

TEST_F(CardStackTest, CardIsTheDeepestAndBotCardTheTop) {
    EXPECT_EQ(Name(Column(game, 1).Card()->Model()), "5H");
    EXPECT_EQ(Name(Column(game, 1).BotCard()->Model()), "3C");
    EXPECT_EQ(Column(game, 3).Card(), nullptr);
    EXPECT_EQ(Column(game, 3).BotCard(), nullptr);
    EXPECT_EQ(Foundation(game, 0).BotCard(), nullptr);
}

TEST_F(CardStackTest, EqualsComparesKindAndPosition) {
    AceStack foundation1(1);
    BotStack column1(1);
    BotStack column3(3);
    BotStack otherColumn3(3);
    // The pile and foundation0 share position 0, so only their kind tells them apart.
    DrawStack pile(0);
    AceStack foundation0(0);
    EXPECT_FALSE(foundation1.Equals(column1));
    EXPECT_TRUE(column3.Equals(otherColumn3));
    EXPECT_FALSE(column3.Equals(column1));
    EXPECT_FALSE(pile.Equals(foundation0));
    EXPECT_TRUE(pile.Equals(pile));
}

TEST_F(CardStackTest, ADealtStackCarriesAnEmptyRecordOfItsKind) {
    Game fresh(Quorvel::Model::RuleSetModel(), 1, 0);
    const auto* foundationRecord =
        dynamic_cast<const Quorvel::Model::AceStackModel*>(fresh.AceStacks()[2]->Model());
    ASSERT_NE(foundationRecord, nullptr);
    EXPECT_TRUE(foundationRecord->Cards.empty());
    const auto* columnRecord =
        dynamic_cast<const Quorvel::Model::BotStackModel*>(fresh.BotStacks()[4]->Model());
    ASSERT_NE(columnRecord, nullptr);
    // Position counts from 1, so index 4 is column 5. Its record lists no cards although the deal
    // put five there.
    EXPECT_EQ(columnRecord->Position, 5);
    EXPECT_TRUE(columnRecord->Cards.empty());
    EXPECT_EQ(fresh.DrawStack()->Model(), nullptr);
}
