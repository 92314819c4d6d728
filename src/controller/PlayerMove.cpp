/*
 * Provides the groundwork shared by concrete moves: matching stored stack records to a game's live
 * stacks, turning an origin column's card up or down, and testing whether a performed move can be
 * reversed. The tests read the board without changing it; only the reveal and hide helpers flip a
 * card. The undo checks and the hide step accept a nullptr `revealedCard` as meaning that nothing
 * was turned.
 */
#include "controller/PlayerMove.h"

#include <algorithm>

#include "controller/Game.h"

namespace Quorvel::Controller {

PlayerMove::PlayerMove(const Quorvel::Model::PlayerMoveModel&, const Game& game,
                       Quorvel::Model::PlayerMoveKind kind)
    : RuleSet(game.RuleSet()), kind(kind) {}

PlayerMove::FoundStacks PlayerMove::FindStacks(const Game& game, const Quorvel::Model::CardStackModel* origin,
                                               const Quorvel::Model::CardStackModel* destination,
                                               Quorvel::Model::CardStackType destinationType) {
    // Equal records have the same kind and position: checking those first spares comparing the
    // cards of every other stack.
    auto samePlace = [](const Quorvel::Model::CardStackModel* a, const Quorvel::Model::CardStackModel* b) {
        return a->Type == b->Type && a->Position == b->Position;
    };
    FoundStacks found;
    // The first match wins for each side, and the two searches are independent, so one stack can
    // fill both.
    for (const auto& stack : game.CardStacks()) {
        const Quorvel::Model::CardStackModel* record = stack->Model();
        if (record == nullptr) {
            continue;
        }
        if (found.Origin == nullptr && origin != nullptr && samePlace(record, origin) &&
            record->Equals(origin)) {
            found.Origin = stack.get();
        }
        if (found.Destination == nullptr && destination != nullptr &&
            stack->GetCardStackType() == destinationType && samePlace(record, destination) &&
            record->Equals(destination)) {
            found.Destination = stack.get();
        }
        if (found.Origin != nullptr && found.Destination != nullptr) {
            break;
        }
    }
    return found;
}

// Works only once the moved cards have left the origin; before that, BotCard still gives one of
// them.
Card* PlayerMove::RevealUncoveredCard(CardStack* origin) {
    if (origin->GetCardStackType() != Quorvel::Model::CardStackType::BotStack) {
        return nullptr;
    }
    Card* uncovered = static_cast<BotStack*>(origin)->BotCard();
    if (uncovered == nullptr || !uncovered->IsFaceDown()) {
        return nullptr;
    }
    uncovered->Flip();
    return uncovered;
}

bool PlayerMove::LieOnTop(const CardStack* stack, const std::vector<Card*>& cards) {
    if (stack == nullptr || cards.empty() || cards.size() > stack->Cards().size()) {
        return false;
    }
    // The size check above keeps this start from falling before the first card. Pointers are
    // compared, so a card that merely looks equal does not pass: two cards against a stack of five
    // must be its fourth and fifth.
    return std::equal(cards.begin(), cards.end(),
                      stack->Cards().end() - static_cast<std::ptrdiff_t>(cards.size()));
}

bool PlayerMove::RevealedCardLiesOnTop(const CardStack* origin, const Card* revealedCard) {
    if (revealedCard == nullptr) {
        return true;
    }
    return origin != nullptr && origin->GetCardStackType() == Quorvel::Model::CardStackType::BotStack &&
           static_cast<const BotStack*>(origin)->BotCard() == revealedCard && !revealedCard->IsFaceDown();
}

bool PlayerMove::CanTakeBack(CardStack* origin, const std::vector<Card*>& cards,
                             const Card* revealedCard) const {
    if (RuleSet == nullptr || origin == nullptr || cards.empty()) {
        return false;
    }
    switch (origin->GetCardStackType()) {
    case Quorvel::Model::CardStackType::BotStack: {
        // Any card may lie on a face-down card or an empty column; on a face-up card only its run.
        auto* column = static_cast<BotStack*>(origin);
        const Card* top = column->BotCard();
        // The revealed card is still face up during this check but counts as face down, because
        // taking the cards back also turns it down.
        return top == nullptr || top == revealedCard || top->IsFaceDown() ||
               RuleSet->ToBotStackMoveAllowed(cards, column);
    }
    case Quorvel::Model::CardStackType::DrawStack:
        return cards.size() == 1;
    case Quorvel::Model::CardStackType::AceStack:
        // The source for this check is the card's own CardStack(), so a card lying in a column
        // must be that column's last.
        return cards.size() == 1 &&
               RuleSet->ToAceStackMoveAllowed(cards.front(), static_cast<AceStack*>(origin));
    }
    return false;
}

void PlayerMove::HideRevealedCard(Card* revealedCard) {
    if (revealedCard != nullptr && !revealedCard->IsFaceDown()) {
        revealedCard->Flip();
    }
}

} // namespace Quorvel::Controller
