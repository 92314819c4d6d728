/*
 * Checks a single card without any game: its face, its equality, the card one rank below it and
 * its text form. Each card is built from a short name such as "QS" and starts face down unless the
 * second argument is false.
 */
#include "RulesTestSupport.h"

using namespace RulesTest;

TEST(Card, FlipTurnsAndMarksTheTurn) {
    Card card(Model("QS"));
    EXPECT_TRUE(card.IsFaceDown());
    EXPECT_FALSE(card.WasFlip);
    EXPECT_EQ(card.CardStack(), nullptr);

    // Flip returns the new face-down state: false after turning up, true after turning back down.
    EXPECT_FALSE(card.Flip());
    EXPECT_FALSE(card.IsFaceDown());
    EXPECT_TRUE(card.WasFlip);
    EXPECT_TRUE(card.Flip());
    EXPECT_TRUE(card.IsFaceDown());

    Card faceUp(Model("QS"), false);
    EXPECT_FALSE(faceUp.IsFaceDown());
    EXPECT_FALSE(faceUp.WasFlip);
}

TEST(Card, EqualsByRankAndSuitWhateverTheObject) {
    Card queen(Model("QS"));
    // The two queens differ in face as well as in object, and still count as equal.
    Card otherQueen(Model("QS"), false);
    Card queenOfClubs(Model("QC"));
    Card jackOfSpades(Model("JS"));
    EXPECT_TRUE(queen.Equals(&otherQueen));
    EXPECT_FALSE(queen.Equals(&queenOfClubs));
    EXPECT_FALSE(queen.Equals(&jackOfSpades));
    EXPECT_FALSE(queen.Equals(nullptr));
}

TEST(Card, GetCardValueUnderGivesTheRankBelowInTheSameSuit) {
    struct Case {
        const char* card;
        const char* under;
    };
    // The Ace has no rank below it and yields itself, so a caller cannot take a changed rank for
    // granted.
    for (Case c :
         {Case{"2H", "AH"}, Case{"3D", "2D"}, Case{"KC", "QC"}, Case{"10S", "9S"}, Case{"AS", "AS"}}) {
        Card card(Model(c.card), false);
        Card under = card.GetCardValueUnder();
        EXPECT_EQ(Name(under.Model()), c.under) << c.card;
        EXPECT_FALSE(under.IsFaceDown());
        EXPECT_FALSE(under.WasFlip);
        EXPECT_EQ(under.CardStack(), nullptr);
    }
}

TEST(Card, TextFormIsRankThenSuit) {
    EXPECT_EQ(Card(Model("AH")).ToString(), "Ace Heart");
    EXPECT_EQ(Card(Model("2C")).ToString(), "Two Club");
    EXPECT_EQ(Card(Model("10S")).ToString(), "Ten Spades");
    EXPECT_EQ(Card(Model("QD")).ToString(), "Queen Diamond");
    // A damaged saved game may name a rank outside the enumeration; its number is shown.
    EXPECT_EQ(Card(CardModel(static_cast<CardValue>(99), CardColor::Heart)).ToString(), "99 Heart");
}
