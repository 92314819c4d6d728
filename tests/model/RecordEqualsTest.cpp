/*
 * Checks Equals on the model records, from single stacks through moves up to a deck and a whole
 * game. Small builders make a fresh record for nearly every operand, so a pair can only be equal
 * through its contents and not because both sides are the same object. Most checks change one
 * thing against an otherwise equal record, which pins down the members that take part in the
 * comparison. Stack and move records are compared through pointers and may meet null or another
 * kind, while decks and games are compared by reference.
 */
#include <gtest/gtest.h>

#include "model/AceStackModel.h"
#include "model/BotStackModel.h"
#include "model/DrawMoveModel.h"
#include "model/DrawStackModel.h"
#include "model/GameModel.h"
#include "model/ToAceStackMoveModel.h"
#include "model/ToBotStackMoveModel.h"

using namespace Quorvel::Model;

namespace {

const CardModel AH(CardValue::Ace, CardColor::Heart);
const CardModel TWO_H(CardValue::Two, CardColor::Heart);
const CardModel KS(CardValue::King, CardColor::Spades);

// Type is set by hand here, and since the base comparison looks at it, a foundation differs from a
// column even when position and cards agree.
std::unique_ptr<AceStackModel> foundation(std::int32_t position, CardColor color,
                                          std::vector<CardModel> cards) {
    auto model = std::make_unique<AceStackModel>();
    model->Position = position;
    model->Type = CardStackType::AceStack;
    model->CardColor = color;
    model->Cards = std::move(cards);
    return model;
}

// Type keeps what the constructor gave it. The base record check further down depends on that
// value matching the one of a plain CardStackModel. The visible cards are a list of their own and
// need not occur in cards, which lets a test vary one without the other.
std::unique_ptr<BotStackModel> column(std::int32_t position, std::vector<CardModel> cards,
                                      std::vector<CardModel> visible) {
    auto model = std::make_unique<BotStackModel>();
    model->Position = position;
    model->Cards = std::move(cards);
    model->VisibleCards = std::move(visible);
    return model;
}

} // namespace

TEST(RecordEquals, StackRecords) {
    struct Case {
        const char* name;
        std::unique_ptr<CardStackModel> a;
        std::unique_ptr<CardStackModel> b;
        bool equal;
    };
    // Cards is the drawn cards followed by the stock, so pile({AH}, {KS}) holds AH, KS and
    // pile({KS}, {AH}) holds KS, AH. Swapping the two arguments therefore changes the full list as
    // well as both parts.
    auto pile = [](std::vector<CardModel> drawn, std::vector<CardModel> stock) {
        auto model = std::make_unique<DrawStackModel>();
        model->Type = CardStackType::DrawStack;
        model->DrawnCards = drawn;
        model->CardsToBePlayed = stock;
        model->Cards = drawn;
        model->Cards.insert(model->Cards.end(), stock.begin(), stock.end());
        return model;
    };
    // The rows own their records through unique_ptr, which cannot be copied. A plain array builds
    // them in place, whereas a vector filled from an initializer list would not compile.
    Case cases[] = {
        {"same foundation", foundation(0, CardColor::Heart, {AH}), foundation(0, CardColor::Heart, {AH}),
         true},
        {"other suit", foundation(0, CardColor::Heart, {AH}), foundation(0, CardColor::Club, {AH}), false},
        {"other position", foundation(0, CardColor::None, {}), foundation(1, CardColor::None, {}), false},
        {"missing card", foundation(0, CardColor::Heart, {AH, TWO_H}), foundation(0, CardColor::Heart, {AH}),
         false},
        // Only this record's cards are walked.
        {"further cards of the other", foundation(0, CardColor::Heart, {AH}),
         foundation(0, CardColor::Heart, {AH, TWO_H}), true},
        {"other kind", foundation(1, CardColor::None, {}), column(1, {}, {}), false},
        {"same column", column(3, {KS, AH}, {AH}), column(3, {KS, AH}, {AH}), true},
        {"other faces", column(3, {KS, AH}, {AH}), column(3, {KS, AH}, {KS, AH}), false},
        {"other column", column(2, {}, {}), column(3, {}, {}), false},
        {"same pile", pile({AH}, {KS}), pile({AH}, {KS}), true},
        {"other fan", pile({AH}, {KS}), pile({KS}, {AH}), false},
        {"pile against null", pile({}, {}), nullptr, false},
    };
    for (Case& c : cases) {
        // Equals is asked in one direction only, and the order matters: AH, TWO_H against AH is
        // false, while AH against AH, TWO_H is true. Swapping a and b in a row can change its
        // expected result. The null row hands a null pointer to Equals and expects false.
        EXPECT_EQ(c.a->Equals(c.b.get()), c.equal) << c.name;
    }
    // The base record compares cards, position and type only, whatever the other's kind.
    CardStackModel base;
    base.Position = 1;
    // Both card lists are empty and both positions are 1, so the visible KS is the difference that
    // the base comparison passes over. The temporary column lives until the end of the statement,
    // which keeps the raw pointer valid during the call.
    EXPECT_TRUE(base.Equals(column(1, {}, {KS}).get()));
    // The column that is cloned is destroyed at the end of this statement, so the clone has to
    // hold its own data when it is compared on the next line.
    auto clone = column(4, {KS}, {KS})->Clone();
    EXPECT_TRUE(clone->Equals(column(4, {KS}, {KS}).get()));
}

TEST(RecordEquals, MoveRecords) {
    // Only the revealed card and the position of the origin column vary. The card and the
    // destination are fixed, so a difference between two such moves comes from one of the two
    // arguments.
    auto toAce = [](std::optional<CardModel> revealed, std::int32_t originPosition) {
        auto move = std::make_unique<ToAceStackMoveModel>();
        move->Origin = column(originPosition, {}, {});
        move->Destination = foundation(0, CardColor::Heart, {AH});
        move->Card = AH;
        move->RevealedCard = revealed;
        return move;
    };
    // Without stacks, Origin and Destination stay as the constructor left them, which gives a move
    // to compare when one side or both sides lack them.
    auto toColumn = [](std::vector<CardModel> cards, bool withStacks) {
        auto move = std::make_unique<ToBotStackMoveModel>();
        move->CardsToMove = std::move(cards);
        if (withStacks) {
            move->Origin = foundation(0, CardColor::Heart, {});
            move->Destination = column(2, {KS}, {KS});
        }
        return move;
    };
    EXPECT_TRUE(toAce(std::nullopt, 1)->Equals(toAce(std::nullopt, 1).get()));
    // The revealed card is missing first on one side and then on the other, because a comparison
    // that looks only at its own optional value would miss one of the two cases.
    EXPECT_FALSE(toAce(KS, 1)->Equals(toAce(std::nullopt, 1).get()));
    EXPECT_FALSE(toAce(std::nullopt, 1)->Equals(toAce(KS, 1).get()));
    EXPECT_TRUE(toAce(KS, 1)->Equals(toAce(KS, 1).get()));
    EXPECT_FALSE(toAce(std::nullopt, 1)->Equals(toAce(std::nullopt, 2).get()));
    EXPECT_FALSE(toAce(std::nullopt, 1)->Equals(toColumn({AH}, true).get()));
    EXPECT_TRUE(toColumn({AH}, true)->Equals(toColumn({AH}, true).get()));
    // A longer list on the other side makes moves unequal, unlike the stack records, where the
    // further cards of the other are not noticed.
    EXPECT_FALSE(toColumn({AH}, true)->Equals(toColumn({AH, KS}, true).get()));
    EXPECT_FALSE(toColumn({AH}, true)->Equals(toColumn({AH}, false).get()));
    EXPECT_TRUE(toColumn({AH}, false)->Equals(toColumn({AH}, false).get()));

    // The rule set is written for information and not compared.
    auto a = toColumn({AH}, true);
    a->RuleSet = RuleSetModel();
    EXPECT_TRUE(a->Equals(toColumn({AH}, true).get()));

    DrawMoveModel draw;
    DrawMoveModel otherDraw;
    EXPECT_TRUE(draw.Equals(&otherDraw));
    EXPECT_FALSE(draw.Equals(toColumn({AH}, false).get()));
    EXPECT_FALSE(draw.Equals(nullptr));
}

TEST(RecordEquals, DeckAndGameRecords) {
    DeckModel deck(DeckType::Deck52, 5);
    deck.CardModels = {AH, KS};
    DeckModel same = deck;
    EXPECT_TRUE(deck.Equals(same));
    // Each variant starts as a copy of deck and changes one thing: the seed, the order of two
    // cards, or the number of cards.
    DeckModel otherSeed = deck;
    otherSeed.Seed = 6;
    EXPECT_FALSE(deck.Equals(otherSeed));
    DeckModel otherOrder = deck;
    std::swap(otherOrder.CardModels[0], otherOrder.CardModels[1]);
    EXPECT_FALSE(deck.Equals(otherOrder));
    DeckModel shorter = deck;
    shorter.CardModels.pop_back();
    EXPECT_FALSE(deck.Equals(shorter));

    // The second stack is null on purpose, so each comparison that reaches the stacks has to cope
    // with an empty entry at the same place on both sides. The lambda reads deck by reference and
    // copies it into each game.
    auto game = [&](std::int32_t level, bool withMove) {
        GameModel model;
        model.HandicapLevel = level;
        model.Deck = deck;
        model.CardStacks.push_back(foundation(0, CardColor::None, {}));
        model.CardStacks.push_back(nullptr);
        if (withMove) {
            model.PlayerMoves.push_back(std::make_unique<DrawMoveModel>());
        }
        return model;
    };
    EXPECT_TRUE(game(1, true).Equals(game(1, true)));
    EXPECT_FALSE(game(1, true).Equals(game(2, true)));
    EXPECT_FALSE(game(1, true).Equals(game(1, false)));
    GameModel noDeck = game(1, true);
    noDeck.Deck.reset();
    // A game without a deck is compared from both sides, since either operand may be the one that
    // lacks it.
    EXPECT_FALSE(game(1, true).Equals(noDeck));
    EXPECT_FALSE(noDeck.Equals(game(1, true)));
    GameModel otherRules = game(1, true);
    // This works only while the default rule set type differs from the value 1; otherwise the two
    // games would be equal.
    otherRules.RuleSetType = static_cast<RuleSetType>(1);
    EXPECT_FALSE(game(1, true).Equals(otherRules));
}
