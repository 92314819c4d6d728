/*
 * Deals new games and answers whether cards may go to a foundation or a column. GetRuleSet hands
 * out one lazily built instance per known type, differing only in how the draw pile works. Each
 * check that receives a move object first confirms through takesTopOf that the origin can still
 * give those cards, then applies the rank and colour rules; the overloads taking bare cards skip
 * that confirmation. The legality checks change nothing, while SetupNewGame fills the game passed
 * to it and SetupDrawStack sets up a pile.
 */
#include "controller/RuleSet.h"

#include <algorithm>

#include "controller/AceStack.h"
#include "controller/BotStack.h"
#include "controller/DrawStack.h"
#include "controller/Game.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"

namespace Quorvel::Controller {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardStackType;
using Quorvel::Model::CardValue;

std::unique_ptr<RuleSet> RuleSet::classic3DrawRuleSetInstance;
std::unique_ptr<RuleSet> RuleSet::classicDrawOneRuleSetInstance;
std::unique_ptr<RuleSet> RuleSet::drawThreeRuleSetInstance;

namespace {

// The cards a move takes must be what its origin can give right now: a column card with every
// card lying on it, the pile's playable card, a foundation's top card. A move built from a stale
// picture of the board would otherwise leave a card in two stacks.
bool takesTopOf(const CardStack* origin, const std::vector<Card*>& cards) {
    if (origin == nullptr || cards.empty() || cards.front() == nullptr) {
        return false;
    }
    switch (origin->GetCardStackType()) {
    case CardStackType::BotStack: {
        const std::vector<Card*>& held = origin->Cards();
        if (cards.size() > held.size()) {
            return false;
        }
        // A run starting mid-column must include every card down to the end: with cards A, B, C
        // held, {B, C} passes and {B} or {A, B} fails.
        return std::equal(cards.begin(), cards.end(), held.end() - static_cast<std::ptrdiff_t>(cards.size()));
    }
    case CardStackType::DrawStack:
        return cards.size() == 1 && cards.front() == static_cast<const DrawStack*>(origin)->CardAvailable();
    case CardStackType::AceStack:
        return cards.size() == 1 && cards.front() == static_cast<const AceStack*>(origin)->BotCard();
    }
    return false;
}

} // namespace

RuleSet* RuleSet::GetRuleSet(Quorvel::Model::RuleSetType type) {
    using Quorvel::Model::RuleSetType;
    // Each rule's whole difference: the cards a tap turns and whether the fan fills again. All
    // three show a fan of three.
    std::unique_ptr<RuleSet>* instance = nullptr;
    // These starting values are Classic3Draw's own drawing, so its case sets nothing but the
    // instance.
    std::int32_t perDraw = 1;
    bool refills = false;
    switch (type) {
    case RuleSetType::Classic3Draw:
        instance = &classic3DrawRuleSetInstance;
        break;
    case RuleSetType::ClassicDrawOne:
        instance = &classicDrawOneRuleSetInstance;
        refills = true;
        break;
    case RuleSetType::DrawThree:
        instance = &drawThreeRuleSetInstance;
        perDraw = 3;
        refills = true;
        break;
    }
    if (instance == nullptr) {
        return nullptr;
    }
    if (!*instance) {
        Quorvel::Model::RuleSetModel model;
        model.Type = type;
        // The constructor is protected, which std::make_unique cannot reach.
        instance->reset(new RuleSet(model, perDraw, refills));
    }
    return instance->get();
}

void RuleSet::SetupDrawStack(Controller::DrawStack& pile) const {
    pile.NumberOfDrawnCard = ruleSetModel.NumberOfDrawnCards;
    pile.CardsPerDraw = cardsPerDraw;
    pile.RefillsFan = refillsFan;
}

void RuleSet::SetupNewGame(Game& game, std::int32_t seed) {
    auto deck = std::make_unique<Controller::Deck>();
    deck->InitCardRandomShuffle(Quorvel::Model::DeckType::Deck52, seed);
    // The stacks are given pointers into this deck, so the game takes ownership before any card is
    // dealt; moving the unique_ptr leaves the cards where they are.
    std::span<Card> cards = deck->Cards();
    game.deck = std::move(deck);

    for (std::int32_t position = 0; position < 4; ++position) {
        game.addStack(std::make_unique<AceStack>(position));
    }

    std::size_t next = 0;
    for (std::int32_t position = 1; position <= 7; ++position) {
        auto column = std::make_unique<BotStack>(position);
        // Each column is filled whole before the next: column 3 takes cards 3, 4 and 5, counted
        // from 0. A 52-card deck gives the columns 28 and leaves 24 for the pile.
        for (std::int32_t k = 0; k < position && next < cards.size(); ++k) {
            column->AddCard(&cards[next++]);
        }
        // The exposed card shows its face from the start, without a turn.
        if (Card* last = column->BotCard()) {
            last->Flip();
            last->WasFlip = false;
        }
        game.addStack(std::move(column));
    }

    auto pile = std::make_unique<Controller::DrawStack>(0);
    // Set ahead of InitDraw, unlike CardsPerDraw and RefillsFan, which keep the pile's defaults
    // until the deal is done.
    pile->NumberOfDrawnCard = ruleSetModel.NumberOfDrawnCards;
    while (next < cards.size()) {
        pile->AddCard(&cards[next++]);
    }
    pile->InitDraw();
    // After the pile is filled, so that every rule deals its cards with the same faces.
    SetupDrawStack(*pile);
    game.addStack(std::move(pile));
}

bool RuleSet::IsBlack(CardColor color) {
    // Relies on the two black suits having the lowest values, 0 and 1, in CardColor.
    return static_cast<std::int32_t>(color) < 2;
}

bool RuleSet::IsValueUnder(const Card* topCard, const Card* botCard) {
    if (topCard == nullptr || botCard == nullptr) {
        return false;
    }
    CardValue top = topCard->CardValue();
    CardValue bot = botCard->CardValue();
    // Two is matched to the Ace by name, so the Ace's number does not matter here; from Two to
    // King the ranks must be consecutive numbers.
    if (top == CardValue::Two) {
        return bot == CardValue::Ace;
    }
    if (top > CardValue::Two && top <= CardValue::King) {
        return static_cast<std::int32_t>(bot) == static_cast<std::int32_t>(top) - 1;
    }
    return false;
}

bool RuleSet::aceStackMoveAllowed(const Card* cardToMove, const CardStack* origin,
                                  const AceStack* destination) const {
    if (cardToMove == nullptr || destination == nullptr) {
        return false;
    }
    // A foundation's card never moves to another foundation (it would leave a suit with no card).
    if (origin != nullptr && origin->GetCardStackType() == CardStackType::AceStack) {
        return false;
    }
    if (origin != nullptr && origin->GetCardStackType() == CardStackType::BotStack &&
        !cardToMove->Equals(static_cast<const BotStack*>(origin)->BotCard())) {
        return false;
    }
    // A foundation with no suit yet accepts an Ace of any suit.
    if (destination->CardColor == CardColor::None) {
        return cardToMove->CardValue() == CardValue::Ace;
    }
    // The moved card is the higher one here: a Five goes onto a Four of its suit. Columns pass the
    // arguments the other way round.
    return cardToMove->CardColor() == destination->CardColor &&
           IsValueUnder(cardToMove, destination->BotCard());
}

bool RuleSet::ToAceStackMoveAllowed(const Card* cardToMove, const AceStack* destination) const {
    return aceStackMoveAllowed(cardToMove, cardToMove != nullptr ? cardToMove->CardStack() : nullptr,
                               destination);
}

bool RuleSet::ToAceStackMoveAllowed(const ToAceStackMove& move) const {
    return takesTopOf(move.Origin(), {move.CardToMove()}) &&
           aceStackMoveAllowed(move.CardToMove(), move.Origin(), move.Destination());
}

bool RuleSet::ToBotStackMoveAllowed(const std::vector<Card*>& cardsToMove,
                                    const BotStack* destination) const {
    if (cardsToMove.empty() || cardsToMove.front() == nullptr || destination == nullptr) {
        return false;
    }
    const Card* first = cardsToMove.front();
    const Card* bot = destination->BotCard();
    if (bot == nullptr) {
        return first->CardValue() == CardValue::King;
    }
    if (bot->IsFaceDown()) {
        return false;
    }
    // Only the first card is weighed against the column: a black Nine takes a red Eight, whatever
    // lies on that Eight.
    return IsBlack(bot->CardColor()) != IsBlack(first->CardColor()) && IsValueUnder(bot, first);
}

bool RuleSet::ToBotStackMoveAllowed(const ToBotStackMove& move) const {
    // Moving cards onto their own stack is refused before the rules are asked.
    return move.Origin() != move.Destination() && takesTopOf(move.Origin(), move.CardsToMove()) &&
           ToBotStackMoveAllowed(move.CardsToMove(), move.Destination());
}

} // namespace Quorvel::Controller
