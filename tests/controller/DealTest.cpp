/*
 * Builds games from a rule set, a seed and a level, and checks what the constructor alone has laid
 * out, before any move. The cards split into 28 in the seven columns and 24 in the stock. One
 * seed's layout is pinned card by card, equal seeds are compared at several levels, and a rule set
 * the game does not know must leave it empty but still callable.
 */
#include "RulesTestSupport.h"

using namespace RulesTest;
using Quorvel::Model::RuleSetModel;

class DealTest : public RulesFixture {};

TEST_F(DealTest, ANewGameIsLaidOutAsKlondike) {
    Game game(RuleSetModel(), 9, 0);
    ASSERT_EQ(game.CardStacks().size(), 12u);
    for (int i = 0; i < 4; ++i) {
        const AceStack& foundation = *game.AceStacks()[static_cast<std::size_t>(i)];
        EXPECT_EQ(foundation.Position, i);
        EXPECT_EQ(foundation.CardColor, CardColor::None);
        EXPECT_TRUE(foundation.Cards().empty());
        // Addresses are compared here: CardStacks() lists the very same stack objects, foundations
        // at 0 to 3, columns at 4 to 10 and the pile at 11.
        EXPECT_EQ(game.CardStacks()[static_cast<std::size_t>(i)].get(), &foundation);
    }
    for (int k = 1; k <= 7; ++k) {
        const BotStack& column = *game.BotStacks()[static_cast<std::size_t>(k - 1)];
        EXPECT_EQ(column.Position, k);
        EXPECT_EQ(game.CardStacks()[static_cast<std::size_t>(3 + k)].get(), &column);
        ASSERT_EQ(column.Cards().size(), static_cast<std::size_t>(k));
        for (std::size_t i = 0; i < column.Cards().size(); ++i) {
            const Card* card = column.Cards()[i];
            // Only the last card of a column lies face up: in column 3, cards 0 and 1 are down and
            // card 2 is up. WasFlip is false even for that one.
            EXPECT_EQ(card->IsFaceDown(), i + 1 < column.Cards().size());
            EXPECT_FALSE(card->WasFlip);
            EXPECT_EQ(card->CardStack(), &column);
        }
    }
    const DrawStack& pile = *game.DrawStack();
    EXPECT_EQ(game.CardStacks()[11].get(), &pile);
    EXPECT_EQ(pile.Position, 0);
    EXPECT_EQ(pile.CardsToBePlayed().size(), 24u);
    EXPECT_TRUE(pile.DrawnCards().empty());
    EXPECT_TRUE(pile.CardsPlayed().empty());
    EXPECT_EQ(pile.NumberOfDrawnCard, 3);
    for (const Card* card : pile.Cards()) {
        EXPECT_EQ(card->CardStack(), &pile);
    }
    // The stock is deck cards 28 to 51 in deck order.
    for (std::size_t i = 0; i < 24; ++i) {
        // The columns take 1 + 2 + ... + 7 = 28 cards, so the stock starts at deck index 28. It
        // points at the deck's own cards, not at copies.
        EXPECT_EQ(pile.CardsToBePlayed()[i], &game.Deck().Cards()[28 + i]);
    }
    EXPECT_TRUE(game.PlayerMoves().empty());
    EXPECT_TRUE(game.Active);
    EXPECT_EQ(game.HandicapLevel, 0);
    EXPECT_EQ(game.GameModel(), nullptr);
}

TEST_F(DealTest, SeedOneDealsThePinnedColumnsAndStock) {
    Game game(RuleSetModel(), 1, 0);
    // Each column is written from its first card to its face-up last one, so column 7 shows 5H. A
    // change to the shuffle or to the dealing order fails here.
    const char* expected[] = {"AD",
                              "7D AH",
                              "3C 10S JH",
                              "7H QC 6D 9S",
                              "3D 3H 6H AC QS",
                              "JS 4H 7S AS 2C JC",
                              "5D 10D 10H 6C JD 5C 5H"};
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(Names(Column(game, k).Cards()), expected[k - 1]) << "column " << k;
    }
    EXPECT_EQ(Names(game.DrawStack()->CardsToBePlayed()),
              "7C 9C 3S 8S 5S 2D KC KS 4C 4D QH 9H KD 10C 2S 2H 8H 4S 6S QD 8D KH 8C 9D");
    EXPECT_EQ(game.Deck().Seed, 1);
}

TEST_F(DealTest, TheSameSeedAndLevelGiveTheSameLayout) {
    for (int level : {0, 3, 10}) {
        Game a(RuleSetModel(), 314, level);
        Game b(RuleSetModel(), 314, level);
        for (int k = 1; k <= 7; ++k) {
            EXPECT_EQ(Names(Column(a, k).Cards(), true), Names(Column(b, k).Cards(), true));
        }
    }
}

TEST_F(DealTest, AnUnknownRuleSetGivesAnEmptyUnplayableGame) {
    RuleSetModel unknown;
    unknown.Type = static_cast<Quorvel::Model::RuleSetType>(3);
    Game game(unknown, 1, 3);
    EXPECT_EQ(game.RuleSet(), nullptr);
    EXPECT_TRUE(game.CardStacks().empty());
    EXPECT_EQ(game.DrawStack(), nullptr);
    EXPECT_FALSE(game.IsPlayable());
    EXPECT_FALSE(game.IsWon());
    // With no rule set there is no move to find, and DoMove must refuse whatever DetermineAutoMove
    // returned for a null card.
    EXPECT_FALSE(game.DoMove(game.DetermineAutoMove(nullptr)));
    game.UndoMove();
    EXPECT_EQ(game.DebugLines().size(), 3u);
}
