#include "RulesTestSupport.h"

#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"

using namespace RulesTest;
using Quorvel::Model::RuleSetModel;
using Quorvel::Model::RuleSetType;

class RuleSetTest : public RulesFixture {
protected:
    Game game{RuleSetModel(), 1, 0};
    RuleSet& rules = *game.RuleSet();

    void SetUp() override { ClearBoard(game); }
};

TEST_F(RuleSetTest, OneSharedRuleSetForTheClassicType) {
    RuleSet* first = RuleSet::GetRuleSet(RuleSetType::Classic3Draw);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, RuleSet::GetRuleSet(RuleSetType::Classic3Draw));
    EXPECT_EQ(first->RuleSetModel().NumberOfDrawnCards, 3);
    EXPECT_EQ(RuleSet::GetRuleSet(static_cast<RuleSetType>(1)), nullptr);

    // Only the type of the caller's record matters.
    RuleSetModel odd;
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
        if (card->CardStack() == nullptr) {
            Lay(game, Column(game, 3), c.card);
        }
        EXPECT_EQ(rules.ToAceStackMoveAllowed(card, &foundation), c.allowed)
            << c.card << " on [" << c.foundation << "]";
        ToAceStackMove move(&rules, card->CardStack(), &foundation, card);
        EXPECT_EQ(rules.ToAceStackMoveAllowed(move), c.allowed);
    }
    EXPECT_FALSE(rules.ToAceStackMoveAllowed(nullptr, &Foundation(game, 1)));
}

TEST_F(RuleSetTest, OnlyAColumnsLastCardGoesToAFoundation) {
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
        ToBotStackMove move(&rules, nullptr, &destination, run);
        EXPECT_EQ(rules.ToBotStackMoveAllowed(move), c.allowed);
    }
}

TEST_F(RuleSetTest, AnEmptyRunIsRefusedEverywhere) {
    Lay(game, Column(game, 2), "7S");
    for (BotStack* column : game.BotStacks()) {
        EXPECT_FALSE(rules.ToBotStackMoveAllowed({}, column));
    }
    EXPECT_FALSE(rules.ToBotStackMoveAllowed({Find(game, "6H")}, nullptr));
}
