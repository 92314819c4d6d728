/*
 * Checks which moves the classic rules allow, on boards laid out by hand. The fixture deals a game
 * and clears its stacks, and each case then lays only the cards it needs and asks the rule set
 * directly or through a move object. The direct questions judge mainly the cards and the
 * destination; a move object also has to match what its origin can give at that moment. Refusals,
 * including null and empty arguments, are tested as carefully as permissions.
 */
#include "RulesTestSupport.h"

#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"

using namespace RulesTest;
using Quorvel::Model::RuleSetModel;
using Quorvel::Model::RuleSetType;

class RuleSetTest : public RulesFixture {
protected:
    // The game has to be declared before the rules: members are initialized in this order, and the
    // reference below is taken from the game.
    Game game{RuleSetModel(), 1, 0};
    RuleSet& rules = *game.RuleSet();

    void SetUp() override { ClearBoard(game); }
};

TEST_F(RuleSetTest, OneSharedRuleSetForTheClassicType) {
    RuleSet* first = RuleSet::GetRuleSet(RuleSetType::Classic3Draw);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, RuleSet::GetRuleSet(RuleSetType::Classic3Draw));
    EXPECT_EQ(first->RuleSetModel().NumberOfDrawnCards, 3);
    // A number that names no rule set gives null and does not fall back to the classic rules.
    EXPECT_EQ(RuleSet::GetRuleSet(static_cast<RuleSetType>(3)), nullptr);

    // Only the type of the caller's record matters.
    RuleSetModel odd;
    // The record asks for one drawn card, but the game looks up the shared rule set by type and
    // draws three all the same.
    odd.NumberOfDrawnCards = 1;
    Game oddGame(odd, 1, 0);
    EXPECT_EQ(oddGame.RuleSet(), first);
    EXPECT_EQ(oddGame.DrawStack()->NumberOfDrawnCard, 3);
    EXPECT_TRUE(first->DrawMoveAllowed());
}

TEST_F(RuleSetTest, FoundationTakesItsSuitUpwardFromTheAce) {
    struct Case {
        const char* foundation; // deepest first; empty for an empty foundation
        const char* card;
        bool allowed;
    };
    // The foundation must be continued by exactly the next rank of its own suit. A card that is
    // already there, as 2H on AH 2H, is refused, and a complete suit does not start again with its
    // ace.
    const Case cases[] = {
        {"", "AS", true},
        {"", "2S", false},
        {"AH", "2H", true},
        {"AH", "2D", false},
        {"AH", "3H", false},
        {"AH 2H 3H", "4H", true},
        {"AH 2H", "2H", false},
        {"AH", "AD", false},
        {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC", "KC", true},
        {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC", "AC", false},
    };
    for (const Case& c : cases) {
        ClearBoard(game);
        AceStack& foundation = Foundation(game, 0);
        Lay(game, foundation, c.foundation);
        Card* card = Find(game, c.card);
        // A card that is not part of the foundation still lies nowhere after the clearing. It is
        // laid alone in a column, so that the move below has an origin and the card is the last
        // one there.
        if (card->CardStack() == nullptr) {
            Lay(game, Column(game, 3), c.card);
        }
        EXPECT_EQ(rules.ToAceStackMoveAllowed(card, &foundation), c.allowed)
            << c.card << " on [" << c.foundation << "]";
        // The same question asked through a move object must give the same answer as the direct
        // call.
        ToAceStackMove move(&rules, card->CardStack(), &foundation, card);
        EXPECT_EQ(rules.ToAceStackMoveAllowed(move), c.allowed);
    }
    EXPECT_FALSE(rules.ToAceStackMoveAllowed(nullptr, &Foundation(game, 1)));
}

TEST_F(RuleSetTest, OnlyAColumnsLastCardGoesToAFoundation) {
    // The ace is covered by the king, so no foundation may take it, although each is empty and
    // would accept an ace.
    Lay(game, Column(game, 2), "AH KS");
    Card* ace = Find(game, "AH");
    for (AceStack* foundation : game.AceStacks()) {
        EXPECT_FALSE(rules.ToAceStackMoveAllowed(ace, foundation));
    }
    // A pile card is not tested for its place.
    Card* pileAce = Find(game, "AC");
    game.DrawStack()->AddCard(pileAce);
    EXPECT_TRUE(rules.ToAceStackMoveAllowed(pileAce, &Foundation(game, 0)));
}

TEST_F(RuleSetTest, ColumnTakesOneRankLowerInTheOtherColour) {
    struct Case {
        const char* column;
        const char* run;
        bool allowed;
    };
    // An empty column takes only a king, and nothing goes on an ace, because the ranks do not wrap
    // round to the king. The same 7S that takes a 6H refuses it when marked with #. A run is
    // judged by its first card alone at this point; whether it hangs together is a matter for the
    // move's origin.
    const Case cases[] = {
        {"", "KH", true},         {"", "QH", false},   {"7S", "6H", true},  {"7C", "6D", true},
        {"7H", "6S", true},       {"7S", "6C", false}, {"7H", "6D", false}, {"#7S", "6H", false},
        {"2S", "AH", true},       {"AS", "KH", false}, {"7S", "5H", false}, {"QC", "JD 10S 9H", true},
        {"QC", "JD 5S 5S", true}, // only the first card is judged
        {"QC", "JC 10D", false},
    };
    for (const Case& c : cases) {
        ClearBoard(game);
        BotStack& destination = Column(game, 4);
        Lay(game, destination, c.column);
        std::vector<Card*> run;
        for (const std::string& name : Split(c.run)) {
            run.push_back(Find(game, name));
        }
        EXPECT_EQ(rules.ToBotStackMoveAllowed(run, &destination), c.allowed)
            << c.run << " on [" << c.column << "]";
    }
}

// A move is judged against the board as it is now: its cards must be what its origin can give.
TEST_F(RuleSetTest, AMoveTakesOnlyWhatItsOriginCanGiveNow) {
    struct Case {
        const char* what;
        int origin; // 1-7 a column, 0 the pile, -1 foundation 1
        const char* cards;
        int destination; // 1-7 a column, 10 + k foundation k
        bool allowed;
    };
    // A run has to be given completely and from its deepest card on. With 8S 7H at the end of
    // column 2, neither 8S alone nor 7H 8S may go, although 8S fits the 9H of the destination.
    // Cards named with the wrong origin are refused as well, and so is any move from one
    // foundation to another.
    const Case cases[] = {
        {"a column's run in order", 2, "8S 7H", 4, true},
        {"a run missing its top card", 2, "8S", 4, false},
        {"a run in the wrong order", 2, "7H 8S", 4, false},
        {"cards of another column", 5, "8S 7H", 4, false},
        {"onto its own column", 4, "9H", 4, false},
        {"the pile's playable card", 0, "KD", 6, true},
        {"a stock card", 0, "KC", 6, false},
        {"a foundation's top card", -1, "2C", 7, true},
        {"a foundation's top card to another foundation", -1, "2C", 12, false},
        {"the Ace under it to another foundation", -1, "AC", 12, false},
        {"a column's last card to a foundation", 3, "AD", 12, true},
        {"a column card under others to a foundation", 2, "8S", 13, false},
    };
    for (const Case& c : cases) {
        ClearBoard(game);
        Lay(game, Column(game, 2), "#9D 8S 7H");
        Lay(game, Column(game, 3), "AD");
        Lay(game, Column(game, 4), "9H");
        Lay(game, Column(game, 7), "3D");
        Lay(game, Foundation(game, 1), "AC 2C");
        DrawStack& pile = *game.DrawStack();
        pile.AddCard(Find(game, "KC"));
        // Must stand between the two AddCard calls, as it decides which of the two kings can be
        // played: KC is added before it and KD after it.
        pile.InitDraw();
        pile.AddCard(Find(game, "KD")); // the playable card; KC stays in the stock
        // The casts are needed because the three branches have different pointer types and the
        // conditional operator needs a common one.
        CardStack* origin = c.origin > 0    ? static_cast<CardStack*>(&Column(game, c.origin))
                            : c.origin == 0 ? static_cast<CardStack*>(&pile)
                                            : static_cast<CardStack*>(&Foundation(game, 1));
        std::vector<Card*> cards;
        for (const std::string& name : Split(c.cards)) {
            cards.push_back(Find(game, name));
        }
        bool allowed = false;
        // Values from 10 on stand for foundations, so 12 means foundation 2. Such a move carries a
        // single card, hence only the first of the list is passed.
        if (c.destination >= 10) {
            ToAceStackMove move(&rules, origin, &Foundation(game, c.destination - 10), cards.front());
            allowed = move.IsAllowed();
        } else {
            ToBotStackMove move(&rules, origin, &Column(game, c.destination), cards);
            allowed = move.IsAllowed();
        }
        EXPECT_EQ(allowed, c.allowed) << c.what;
    }
}

TEST_F(RuleSetTest, AnEmptyRunIsRefusedEverywhere) {
    Lay(game, Column(game, 2), "7S");
    // Covers the column with a card as well as the empty ones. An empty run has no first card to
    // judge, so it must be refused before anything is read from it.
    for (BotStack* column : game.BotStacks()) {
        EXPECT_FALSE(rules.ToBotStackMoveAllowed({}, column));
    }
    // 6H would fit on the 7S, so the missing destination is the only reason for this refusal.
    EXPECT_FALSE(rules.ToBotStackMoveAllowed({Find(game, "6H")}, nullptr));
}
