/*
 * Checks the three kinds of player move on their own: they are run directly on the stacks, not
 * through Game::DoMove, so no history or save takes part. The usual path is to lay a few named
 * cards on an emptied board, build a move from stack pointers, ask IsAllowed, run DoMove, compare
 * the stacks, then run UndoMove and expect the earlier layout back, with facing and foundation
 * suit included. The last tests cover refused moves, null arguments and the records that ToModel
 * makes.
 */
#include "RulesTestSupport.h"

#include "controller/DrawMove.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"

using namespace RulesTest;

// Tests get a dealt game whose stacks are emptied before the body runs. Cards that lie nowhere can
// still be found by name, so a test may build a move from a card it never laid.
class PlayerMoveTest : public RulesFixture {
protected:
    Game game{Quorvel::Model::RuleSetModel(), 1, 0};
    // Taken from game, so it must stay declared after it: members are initialised in declaration
    // order.
    RuleSet* rules = game.RuleSet();

    void SetUp() override { ClearBoard(game); }

    // The flag marks face-down cards with "#", so comparing with "#AD AH" checks the facing as
    // well as the order.
    std::string column(int k) { return Names(Column(game, k).Cards(), true); }

    // Keeps the order of the names, which is the order in which a run is handed to a move.
    std::vector<Card*> cards(const std::string& names) {
        std::vector<Card*> result;
        for (const std::string& name : Split(names)) {
            result.push_back(Find(game, name));
        }
        return result;
    }
};

TEST_F(PlayerMoveTest, AFoundationMoveRevealsTheCardUnderneathAndItsUndoHidesItAgain) {
    Lay(game, Column(game, 1), "#AD AH");
    Card* x = Find(game, "AD");
    Card* y = Find(game, "AH");
    ToAceStackMove move(rules, &Column(game, 1), &Foundation(game, 2), y);
    ASSERT_TRUE(move.IsAllowed());
    move.DoMove();
    EXPECT_EQ(column(1), "AD");
    EXPECT_TRUE(x->WasFlip);
    EXPECT_EQ(move.RevealedCard(), x);
    EXPECT_EQ(Foundation(game, 2).CardColor, CardColor::Heart);
    EXPECT_EQ(y->CardStack(), &Foundation(game, 2));

    // Cleared by hand so that the check after the undo proves UndoMove sets the flag itself,
    // rather than finding it left over from DoMove.
    x->WasFlip = false;
    move.UndoMove();
    EXPECT_EQ(column(1), "#AD AH");
    EXPECT_TRUE(x->WasFlip);
    EXPECT_EQ(Foundation(game, 2).CardColor, CardColor::None);
    EXPECT_EQ(y->CardStack(), &Column(game, 1));
}

TEST_F(PlayerMoveTest, NothingIsRevealedUnderAFaceUpCard) {
    Lay(game, Column(game, 1), "KS QH");
    ToBotStackMove move(rules, &Column(game, 1), &Column(game, 2), cards("QH"));
    // Laid after the move was built: the move holds a pointer to the column, so IsAllowed sees
    // this King.
    Lay(game, Column(game, 2), "KC");
    ASSERT_TRUE(move.IsAllowed());
    move.DoMove();
    EXPECT_EQ(move.RevealedCard(), nullptr);
    move.UndoMove();
    EXPECT_EQ(column(1), "KS QH");
    EXPECT_EQ(column(2), "KC");
}

TEST_F(PlayerMoveTest, AnAceOnAnEmptyFoundationSetsItsSuitAndTheUndoClearsIt) {
    Lay(game, Column(game, 3), "AS");
    ToAceStackMove move(rules, &Column(game, 3), &Foundation(game, 1), Find(game, "AS"));
    move.DoMove();
    EXPECT_EQ(Foundation(game, 1).CardColor, CardColor::Spades);
    move.UndoMove();
    EXPECT_EQ(Foundation(game, 1).CardColor, CardColor::None);
    EXPECT_EQ(column(3), "AS");
}

TEST_F(PlayerMoveTest, TheFansPlayableCardGoesAndComesBack) {
    DrawStack& pile = *game.DrawStack();
    Card* c = Find(game, "9D");
    Card* b = Find(game, "4S");
    Card* a = Find(game, "AH");
    // Each added card goes to the front of the fan, so adding 9D, 4S, AH reads back as "AH 4S 9D"
    // with AH playable.
    for (Card* card : {c, b, a}) {
        pile.AddCard(card);
    }
    ASSERT_EQ(Names(pile.DrawnCards()), "AH 4S 9D");

    ToAceStackMove toFoundation(rules, &pile, &Foundation(game, 0), a);
    ASSERT_TRUE(toFoundation.IsAllowed());
    toFoundation.DoMove();
    EXPECT_EQ(Names(pile.DrawnCards()), "4S 9D");
    EXPECT_EQ(pile.CardAvailable(), b);
    toFoundation.UndoMove();
    EXPECT_EQ(Names(pile.DrawnCards()), "AH 4S 9D");
    EXPECT_EQ(pile.CardAvailable(), a);
    EXPECT_FALSE(a->IsFaceDown());

    Lay(game, Column(game, 5), "5C");
    ToBotStackMove toColumn(rules, &pile, &Column(game, 5), cards("AH"));
    // Lay puts cards down without asking the rules, so 2S can sit on 5C. AH is then allowed
    // because it fits the last card, 2S.
    Lay(game, Column(game, 5), "2S");
    ASSERT_TRUE(toColumn.IsAllowed());
    toColumn.DoMove();
    EXPECT_EQ(column(5), "5C 2S AH");
    EXPECT_EQ(pile.CardAvailable(), b);
    toColumn.UndoMove();
    EXPECT_EQ(pile.CardAvailable(), a);
    EXPECT_EQ(Names(pile.DrawnCards()), "AH 4S 9D");
}

TEST_F(PlayerMoveTest, ARunMovesInOrderAndComesBackOnTheCardItRevealed) {
    Lay(game, Column(game, 2), "#3C JH 10S");
    Lay(game, Column(game, 6), "QS");
    // CardsUnder includes the card it is given, so the run here is JH and 10S.
    ToBotStackMove move(rules, &Column(game, 2), &Column(game, 6),
                        Column(game, 2).CardsUnder(Find(game, "JH")));
    ASSERT_TRUE(move.IsAllowed());
    move.DoMove();
    EXPECT_EQ(column(6), "QS JH 10S");
    EXPECT_EQ(column(2), "3C");
    EXPECT_EQ(move.RevealedCard(), Find(game, "3C"));
    // The run is logged card by card: two cards moved, two lines.
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "CardStack.AddCards - Card Added : "), 2);
    move.UndoMove();
    EXPECT_EQ(column(2), "#3C JH 10S");
    EXPECT_EQ(column(6), "QS");
}

TEST_F(PlayerMoveTest, AnAceLeavingAFoundationEmptiesItsSuitAndTheUndoRestoresIt) {
    Lay(game, Foundation(game, 3), "AH");
    Lay(game, Column(game, 4), "2S");
    ToBotStackMove move(rules, &Foundation(game, 3), &Column(game, 4), cards("AH"));
    ASSERT_TRUE(move.IsAllowed());
    move.DoMove();
    EXPECT_TRUE(Foundation(game, 3).Cards().empty());
    // The suit belongs to the cards, not to the foundation's place, so an emptied foundation must
    // be open to another suit.
    EXPECT_EQ(Foundation(game, 3).CardColor, CardColor::None);
    move.UndoMove();
    EXPECT_EQ(Names(Foundation(game, 3).Cards()), "AH");
    EXPECT_EQ(Foundation(game, 3).CardColor, CardColor::Heart);
}

TEST_F(PlayerMoveTest, ACardLeavingAFoundationFromAboveTheAceKeepsTheSuit) {
    Lay(game, Foundation(game, 0), "AD 2D 3D");
    Lay(game, Column(game, 1), "4S");
    ToBotStackMove move(rules, &Foundation(game, 0), &Column(game, 1), cards("3D"));
    ASSERT_TRUE(move.IsAllowed());
    move.DoMove();
    // AD and 2D remain, so the suit must stay; only the departure of the last card clears it.
    EXPECT_EQ(Foundation(game, 0).CardColor, CardColor::Diamond);
    move.UndoMove();
    EXPECT_EQ(Names(Foundation(game, 0).Cards()), "AD 2D 3D");
}

TEST_F(PlayerMoveTest, DrawMovesAreAlwaysAllowedAndHarmlessOnAnEmptyPile) {
    DrawMove move(game.DrawStack(), rules);
    EXPECT_TRUE(move.IsAllowed());
    move.DoMove();
    EXPECT_TRUE(game.DrawStack()->DrawnCards().empty());
    move.UndoMove();

    // With a null pile, both calls must return without touching it.
    DrawMove withoutPile(nullptr, rules);
    withoutPile.DoMove();
    withoutPile.UndoMove();
    // A draw still needs its rule set: without one it is refused even though the pile exists.
    EXPECT_FALSE(DrawMove(game.DrawStack(), nullptr).IsAllowed());
}

TEST_F(PlayerMoveTest, RefusedMoves) {
    Lay(game, Column(game, 1), "AH KS");
    // AH would suit an empty foundation, but KS lies on top of it, so only the position of the
    // card refuses this move.
    EXPECT_FALSE(ToAceStackMove(rules, &Column(game, 1), &Foundation(game, 0), Find(game, "AH")).IsAllowed());
    EXPECT_FALSE(ToBotStackMove(rules, &Column(game, 1), &Column(game, 2), {}).IsAllowed());
    // A King may go to an empty column, so the missing rule set alone is the reason for this
    // refusal.
    EXPECT_FALSE(ToBotStackMove(nullptr, &Column(game, 1), &Column(game, 2), cards("KS")).IsAllowed());
}

TEST_F(PlayerMoveTest, RecordsDescribeTheStacksAsTheyStandNow) {
    Lay(game, Column(game, 1), "#5D AH");
    ToAceStackMove move(rules, &Column(game, 1), &Foundation(game, 0), Find(game, "AH"));
    move.DoMove();
    auto record = move.ToModel();
    const auto& ace = dynamic_cast<const Quorvel::Model::ToAceStackMoveModel&>(*record);
    EXPECT_EQ(ace.Type, Quorvel::Model::PlayerMoveType::ToAceStackMove);
    ASSERT_TRUE(ace.Card && ace.RevealedCard && ace.RuleSet);
    EXPECT_EQ(Name(*ace.Card), "AH");
    EXPECT_EQ(Name(*ace.RevealedCard), "5D");
    EXPECT_EQ(ace.RuleSet->NumberOfDrawnCards, 3);
    // The record is built when ToModel is called, so after DoMove the destination already holds AH
    // and the origin shows 5D face up.
    EXPECT_TRUE(ace.Destination->Equals(Foundation(game, 0).ToModel().get()));
    EXPECT_TRUE(ace.Origin->Equals(Column(game, 1).ToModel().get()));

    // With a null origin the record keeps just the cards: even the destination and rule set that
    // were given are left out, and a line is logged.
    ToBotStackMove orphan(rules, nullptr, &Column(game, 2), cards("KS"));
    auto orphanRecord = orphan.ToModel();
    const auto& bot = dynamic_cast<const Quorvel::Model::ToBotStackMoveModel&>(*orphanRecord);
    EXPECT_EQ(Names(bot.CardsToMove), "KS");
    EXPECT_FALSE(bot.Origin || bot.Destination || bot.RuleSet || bot.RevealedCard);
    EXPECT_TRUE(log.Contains("ToBotStackMove.ToModel - Phoque"));
}

// The manager, the finishing run and a solver tell moves apart by their kind and follow them to
// their destination; the record of a move says the same kind, whatever its stored Type claims.
TEST_F(PlayerMoveTest, EachMoveSaysItsKindAndDestinationAndSoDoesItsRecord) {
    using Quorvel::Model::PlayerMoveKind;
    Lay(game, Column(game, 1), "KS QH");
    // None of these moves is run, so two of them can share QH as their card.
    const DrawMove draw(game.DrawStack(), rules);
    const ToAceStackMove toFoundation(rules, &Column(game, 1), &Foundation(game, 3), Find(game, "QH"));
    const ToBotStackMove toColumn(rules, &Column(game, 1), &Column(game, 4), cards("QH"));
    struct Case {
        const PlayerMove* Move;
        PlayerMoveKind Kind;
        const CardStack* Destination;
    };
    for (const Case& c : {Case{&draw, PlayerMoveKind::Draw, game.DrawStack()},
                          Case{&toFoundation, PlayerMoveKind::ToAceStack, &Foundation(game, 3)},
                          Case{&toColumn, PlayerMoveKind::ToBotStack, &Column(game, 4)}}) {
        EXPECT_EQ(c.Move->Kind(), c.Kind);
        EXPECT_EQ(c.Move->Destination(), c.Destination);
        auto record = c.Move->ToModel();
        // A false Type for the last two cases: Kind must come from the record's class and ignore
        // this field.
        record->Type = Quorvel::Model::PlayerMoveType::DrawMove;
        EXPECT_EQ(record->Kind(), c.Kind);
    }
    EXPECT_EQ(Quorvel::Model::PlayerMoveModel().Kind(), PlayerMoveKind::Unknown);
}
