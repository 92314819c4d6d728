#include "controller/PlayerMove.h"

#include "controller/Game.h"

namespace Quorvel::Controller {

PlayerMove::PlayerMove(const Quorvel::Model::PlayerMoveModel&, const Game& game) : RuleSet(game.RuleSet()) {}

PlayerMove::FoundStacks PlayerMove::FindStacks(const Game& game, const Quorvel::Model::CardStackModel* origin,
                                               const Quorvel::Model::CardStackModel* destination,
                                               Quorvel::Model::CardStackType destinationType) {
    FoundStacks found;
    for (const auto& stack : game.CardStacks()) {
        const Quorvel::Model::CardStackModel* record = stack->Model();
        if (record == nullptr) {
            continue;
        }
        if (found.Origin == nullptr && origin != nullptr && record->Equals(origin)) {
            found.Origin = stack.get();
        }
        if (found.Destination == nullptr && destination != nullptr &&
            stack->GetCardStackType() == destinationType && record->Equals(destination)) {
            found.Destination = stack.get();
        }
        if (found.Origin != nullptr && found.Destination != nullptr) {
            break;
        }
    }
    return found;
}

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

void PlayerMove::HideRevealedCard(Card* revealedCard) {
    if (revealedCard != nullptr && !revealedCard->IsFaceDown()) {
        revealedCard->Flip();
    }
}

} // namespace Quorvel::Controller
