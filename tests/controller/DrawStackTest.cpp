/*
 * Drives the draw pile through its three lists: the stock with the next card first, the fan of at
 * most three drawn cards with the newest first, and the cards pushed under the fan with the oldest
 * first. A draw moves the stock's front card to the fan's front, and on an empty stock it first
 * turns the whole pile over. Undo works either from the lists alone, which can be ambiguous, or
 * from the DrawRecord that the draw returned. The tests name cards by their place in the fresh
 * stock, so expected lists read as plain numbers.
 */
#include "RulesTestSupport.h"

using namespace RulesTest;

// A fresh deal's pile: stock s1 ... s24 (s1 first), three cards shown.
class DrawStackTest : public RulesFixture {
protected:
    // The order of these three members matters: pile refers into game, and s is read from pile. s
    // is a copy taken before any draw, so s[4] stays the same card wherever it moves later.
    Game game{Quorvel::Model::RuleSetModel(), 1, 0};
    DrawStack& pile = *game.DrawStack();
    std::vector<Card*> s = withPlaceholder(pile.CardsToBePlayed());

    // s[1] is the first stock card, as in the rules' own numbering.
    static std::vector<Card*> withPlaceholder(std::vector<Card*> stock) {
        stock.insert(stock.begin(), nullptr);
        return stock;
    }

    void draw(int times) {
        for (int i = 0; i < times; ++i) {
            pile.DrawCard();
        }
    }

    // Keeps the order given, so a fan is written newest first, as in cards({3, 2, 1}).
    std::vector<Card*> cards(std::initializer_list<int> indices) const {
        std::vector<Card*> result;
        for (int i : indices) {
            result.push_back(s[static_cast<std::size_t>(i)]);
        }
        return result;
    }

    // Both ends are included, and the order is ascending, as the stock and the cards under the fan
    // are kept.
    std::vector<Card*> range(int first, int last) const {
        std::vector<Card*> result;
        for (int i = first; i <= last; ++i) {
            result.push_back(s[static_cast<std::size_t>(i)]);
        }
        return result;
    }

    // Besides the lists, this checks two rules that tie them together: the playable card is the
    // fan's front, or null for an empty fan, and Cards() holds as many cards as the three lists
    // together.
    void expectLists(const std::vector<Card*>& fan, const std::vector<Card*>& under,
                     const std::vector<Card*>& stock) {
        EXPECT_EQ(pile.DrawnCards(), fan);
        EXPECT_EQ(pile.CardsPlayed(), under);
        EXPECT_EQ(pile.CardsToBePlayed(), stock);
        EXPECT_EQ(pile.CardAvailable(), fan.empty() ? nullptr : fan.front());
        EXPECT_EQ(pile.Cards().size(), fan.size() + under.size() + stock.size());
    }
};

TEST_F(DrawStackTest, DrawsFillTheFanAndPushOlderCardsUnderIt) {
    ASSERT_EQ(s.size(), 25u);
    // Before the first draw nothing is playable, not even a card the deal passed through the fan.
    expectLists({}, {}, range(1, 24));
    for (int i = 1; i <= 24; ++i) {
        EXPECT_FALSE(game.DetermineAutoMove(s[static_cast<std::size_t>(i)]) &&
                     game.DetermineAutoMove(s[static_cast<std::size_t>(i)])->IsAllowed())
            << i;
    }
    draw(1);
    expectLists(cards({1}), {}, range(2, 24));
    EXPECT_FALSE(s[1]->IsFaceDown());
    EXPECT_TRUE(s[1]->WasFlip);
    draw(2);
    expectLists(cards({3, 2, 1}), {}, range(4, 24));
    // The fourth draw finds the fan full, so its oldest card, s1, goes under it.
    draw(1);
    expectLists(cards({4, 3, 2}), cards({1}), range(5, 24));
    draw(20);
    expectLists(cards({24, 23, 22}), range(1, 21), {});
}

TEST_F(DrawStackTest, TheDrawAfterTheLastTurnsThePileOverAndItsUndoTurnsItBack) {
    // Draw 24 empties the stock; draw 25 turns the pile over and draws s1 again in the same step.
    draw(25);
    expectLists(cards({1}), {}, range(2, 24));
    log.Clear();
    pile.UndoDraw();
    expectLists(cards({24, 23, 22}), range(1, 21), {});
    EXPECT_TRUE(log.Contains("DrawStack.UndoDraw - Unflip"));
}

TEST_F(DrawStackTest, UndoingADrawWithCardsUnderTheFanBringsOneBack) {
    draw(4);
    log.Clear();
    pile.UndoDraw();
    expectLists(cards({3, 2, 1}), {}, range(4, 24));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].Text, "DrawStack.UndoDraw - If there is drawn cards");
    EXPECT_EQ(log.Lines()[1].Text, "DrawStack.UndoDraw - Already maximum drawn counts");
    EXPECT_TRUE(s[4]->WasFlip);
}

TEST_F(DrawStackTest, UndoingTheSecondDrawLeavesTheFirst) {
    draw(2);
    pile.UndoDraw();
    expectLists(cards({1}), {}, range(2, 24));
}

TEST_F(DrawStackTest, UndoingTheVeryFirstDrawLooksLikeATurnOver) {
    // The game never asks this; the pile alone cannot tell it from a turn-over.
    draw(1);
    // One card in the fan and none under it is also what draw 25 leaves, so the undo without a
    // record rebuilds the pile as it stood after draw 24.
    pile.UndoDraw();
    expectLists(cards({24, 23, 22}), range(1, 21), {});
}

// A draw keeps what it did; undoing it with that record gives back the very pile it found, also
// where cards left the fan since (which the lists alone cannot tell).
TEST_F(DrawStackTest, ADrawsRecordGivesBackExactlyThePileItFound) {
    const char* INFO = "DrawStack.UndoDraw - If there is drawn cards";
    const char* UNFLIP = "DrawStack.UndoDraw - Unflip";
    const char* BACK = "DrawStack.UndoDraw - Already maximum drawn counts";
    struct Case {
        const char* name;
        int drawsBefore;
        int playedAway; // fan cards played away (newest first) after those draws
        // The log lines the undo must write, in order: a plain undo writes the first, one that
        // brings a card back from under the fan adds a second, and a turned-back pile writes only
        // the unflip line.
        std::vector<const char*> lines;
    };
    // The rows with cards played away need the record. After four draws and one card played the
    // fan is [s3, s2] with s1 under it, and the next draw makes it [s5, s3, s2]. The lists alone
    // look like a draw that pushed s1 under, but the undo must leave s1 there.
    const std::vector<Case> cases = {
        {"the very first draw", 0, 0, {INFO}},
        {"a draw into a fan with room", 2, 0, {INFO}},
        {"a draw that pushes a card under the fan", 3, 0, {INFO, BACK}},
        {"a draw after the drawn card was played", 1, 1, {INFO}},
        {"a draw after the fan's top card was played", 4, 1, {INFO}},
        {"a draw after the whole fan was played", 5, 3, {INFO}},
        {"a turn-over of a full fan", 24, 0, {UNFLIP}},
        {"a turn-over after the fan's top card was played", 24, 1, {UNFLIP}},
        {"a turn-over of an empty fan", 24, 3, {UNFLIP}},
    };
    for (const Case& c : cases) {
        Game fresh(Quorvel::Model::RuleSetModel(), 1, 0);
        DrawStack& p = *fresh.DrawStack();
        for (int i = 0; i < c.drawsBefore; ++i) {
            p.DrawCard();
        }
        for (int i = 0; i < c.playedAway; ++i) {
            p.RemoveCard(p.DrawnCards().front());
        }
        // These are copies, not references, so they still hold the old state after the draw and
        // its undo.
        const auto fan = p.DrawnCards();
        const auto under = p.CardsPlayed();
        const auto stock = p.CardsToBePlayed();
        DrawRecord record = p.DrawCard();
        EXPECT_TRUE(p.CanUndoDraw(&record)) << c.name;
        // Drops what the draws logged, so that the counts below cover the undo alone.
        log.Clear();
        p.UndoDraw(record);
        EXPECT_EQ(p.DrawnCards(), fan) << c.name;
        EXPECT_EQ(p.CardsPlayed(), under) << c.name;
        EXPECT_EQ(p.CardsToBePlayed(), stock) << c.name;
        EXPECT_EQ(p.CardAvailable(), fan.empty() ? nullptr : fan.front()) << c.name;
        for (const Card* card : fan) {
            EXPECT_FALSE(card->IsFaceDown()) << c.name;
        }
        ASSERT_EQ(log.Lines().size(), c.lines.size()) << c.name;
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(log.Lines()[i].Text, c.lines[i]) << c.name;
        }
    }
}

// What the pile can give back: a recorded draw only while the pile is as such a draw leaves it.
TEST_F(DrawStackTest, ARecordedDrawIsUndoableOnlyFromAPileItCouldHaveLeft) {
    draw(2); // fan [s2, s1]
    // Takes the record by value to give a temporary an address, since CanUndoDraw wants a pointer.
    // Null stands for a draw without a record.
    auto can = [this](DrawRecord record) { return pile.CanUndoDraw(&record); };
    EXPECT_TRUE(pile.CanUndoDraw(nullptr));
    // Two cards in the fan fit a draw made onto a fan of one.
    EXPECT_TRUE(can(DrawRecord{false, 1}));
    EXPECT_FALSE(can(DrawRecord{true, 1})) << "a turn-over leaves one card in the fan";
    EXPECT_FALSE(can(DrawRecord{false, 3})) << "no card under the fan to bring back";
    EXPECT_FALSE(can(DrawRecord{false, 9}));
    // Loops over a copy because RemoveCard shrinks the fan on the way.
    for (Card* card : std::vector<Card*>(pile.DrawnCards())) {
        pile.RemoveCard(card);
    }
    EXPECT_FALSE(pile.CanUndoDraw(nullptr)) << "an empty fan of a pile with cards gives nothing back";
}

TEST_F(DrawStackTest, UndoWithNothingDrawnDoesNothing) {
    pile.UndoDraw();
    expectLists({}, {}, range(1, 24));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DrawStackTest, PlayingThePlayableCardAwayAndGivingItBack) {
    draw(3);
    pile.RemoveCard(s[3]);
    expectLists(cards({2, 1}), {}, range(4, 24));
    EXPECT_EQ(s[3]->CardStack(), nullptr);

    s[3]->Flip(); // lying face down somewhere else does not matter: it comes back face up
    // The fan has room, with two cards left, so the card returns to its front and is playable
    // again.
    pile.AddCard(s[3]);
    EXPECT_EQ(pile.DrawnCards(), cards({3, 2, 1}));
    EXPECT_EQ(pile.CardAvailable(), s[3]);
    EXPECT_FALSE(s[3]->IsFaceDown());
    EXPECT_EQ(s[3]->CardStack(), &pile);
}

TEST_F(DrawStackTest, ACardGivenBackToAFullFanGoesToTheEndOfTheStock) {
    draw(3);
    // With seed 1 this king is s22, still in the stock, so taking it out leaves the fan full.
    // Given back, it lands behind s24 instead of at its old place.
    Card* king = Find(game, "KH");
    pile.RemoveCard(king);
    pile.AddCard(king);
    EXPECT_EQ(pile.DrawnCards(), cards({3, 2, 1}));
    EXPECT_EQ(pile.CardsToBePlayed().back(), king);
    EXPECT_EQ(pile.CardAvailable(), s[3]);
}

TEST_F(DrawStackTest, AnEmptiedFanStaysEmptyUntilTheNextDraw) {
    draw(5);
    for (Card* card : cards({5, 4, 3})) {
        pile.RemoveCard(card);
    }
    // The fan is not refilled from the cards under it: s1 and s2 stay there, and the next draw
    // starts a new fan with s6 alone.
    expectLists({}, cards({1, 2}), range(6, 24));
    draw(1);
    expectLists(cards({6}), cards({1, 2}), range(7, 24));
}

TEST_F(DrawStackTest, SetCardAsNextBringsAStockCardToTheFront) {
    draw(2);
    // The card goes to the front of the fan, not of the stock, and becomes the playable one
    // without a draw.
    EXPECT_TRUE(pile.SetCardAsNext(s[10]));
    EXPECT_EQ(pile.DrawnCards(), cards({10, 2, 1}));
    EXPECT_EQ(pile.CardAvailable(), s[10]);
    EXPECT_TRUE(s[10]->IsFaceDown()); // the face is left as it was

    // A column's card is not the pile's to bring forward, so the call reports false and the fan
    // keeps its order.
    Card* columnCard = Column(game, 7).BotCard();
    EXPECT_FALSE(pile.SetCardAsNext(columnCard));
    EXPECT_EQ(pile.DrawnCards(), cards({10, 2, 1}));
    EXPECT_FALSE(pile.SetCardAsNext(nullptr));
}

TEST_F(DrawStackTest, RemoveCardsWithOneCardUsesThePilesOwnRemoval) {
    draw(3);
    pile.RemoveCards({s[3]});
    expectLists(cards({2, 1}), {}, range(4, 24));

    // Several cards at once leave the three lists alone.
    pile.RemoveCards({s[2], s[10]});
    // 24 cards less s3 and then these two make 21, while the lists still add up to 23. That is why
    // expectLists is not used here.
    EXPECT_EQ(pile.Cards().size(), 21u);
    EXPECT_EQ(pile.DrawnCards(), cards({2, 1}));
}

TEST_F(DrawStackTest, AnEmptyPileIgnoresDrawsAndUndos) {
    DrawStack empty(0);
    empty.DrawCard();
    empty.UndoDraw();
    EXPECT_TRUE(empty.DrawnCards().empty());
    EXPECT_EQ(empty.CardAvailable(), nullptr);
    // A null card is ignored and not stored as an entry.
    empty.AddCard(nullptr);
    EXPECT_TRUE(empty.Cards().empty());
}
