/*
 * Moves a run of one or more cards onto a column, takes it back, and converts the move to and from
 * its stored record. What happens besides the transfer depends on where the run came from: a
 * column may turn up its uncovered card, and a foundation that loses its Ace loses its color.
 * DoMove keeps the turned card in revealedCard so that UndoMove can hide it again. A move restored
 * from a record with a stack or card not found is incomplete, and then DoMove and UndoMove do
 * nothing.
 */
#include "controller/ToBotStackMove.h"

#include "controller/AceStack.h"
#include "controller/BotStack.h"
#include "controller/Game.h"
#include "controller/RuleSet.h"
#include "platform/Log.h"

namespace Quorvel::Controller {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardStackType;
using Quorvel::Model::CardValue;

ToBotStackMove::ToBotStackMove(Controller::RuleSet* ruleSet, Controller::CardStack* origin,
                               Controller::BotStack* destination, std::vector<Controller::Card*> cardsToMove)
    : PlayerMove(ruleSet, Quorvel::Model::PlayerMoveKind::ToBotStack), origin(origin),
      destination(destination), cardsToMove(std::move(cardsToMove)) {}

ToBotStackMove::ToBotStackMove(const Quorvel::Model::ToBotStackMoveModel& model, Game& game)
    : PlayerMove(model, game, Quorvel::Model::PlayerMoveKind::ToBotStack) {
    FoundStacks found =
        FindStacks(game, model.Origin.get(), model.Destination.get(), CardStackType::BotStack);
    origin = found.Origin;
    destination = static_cast<BotStack*>(found.Destination);
    cardsToMove.reserve(model.CardsToMove.size());
    // The record's order is kept, so the front of cardsToMove stays the deepest card, as
    // firstIsAce expects.
    for (const Quorvel::Model::CardModel& record : model.CardsToMove) {
        Controller::Card* card = game.Deck().GetCard(record);
        if (card == nullptr) {
            // The move cannot be undone without all its cards; one error line is enough.
            missingCard = true;
            break;
        }
        cardsToMove.push_back(card);
    }
    if (model.RevealedCard) {
        revealedCard = game.Deck().GetCard(*model.RevealedCard);
    }
}

// An Ace is the lowest card of a foundation, so a run from there that starts with one leaves
// nothing behind. An empty run or a null first card gives false.
bool ToBotStackMove::firstIsAce() const {
    return !cardsToMove.empty() && cardsToMove.front() != nullptr &&
           cardsToMove.front()->CardValue() == CardValue::Ace;
}

bool ToBotStackMove::IsAllowed() const {
    return RuleSet != nullptr && RuleSet->ToBotStackMoveAllowed(*this);
}

void ToBotStackMove::DoMove() {
    if (!IsComplete()) {
        return;
    }
    origin->RemoveCards(cardsToMove);
    // Done after the removal, when the card under the run lies uncovered. An origin that is
    // neither a column nor a foundation needs no follow-up.
    if (origin->GetCardStackType() == CardStackType::BotStack) {
        if (Controller::Card* revealed = RevealUncoveredCard(origin)) {
            revealedCard = revealed;
        }
    } else if (origin->GetCardStackType() == CardStackType::AceStack && firstIsAce()) {
        static_cast<AceStack*>(origin)->CardColor = CardColor::None;
    }
    // Cards that are still face down are turned up before they join the column.
    for (Controller::Card* card : cardsToMove) {
        if (card != nullptr && card->IsFaceDown()) {
            card->Flip();
        }
    }
    destination->AddCards(cardsToMove);
}

void ToBotStackMove::UndoMove() {
    if (!IsComplete()) {
        return;
    }
    destination->RemoveCards(cardsToMove);
    origin->AddCards(cardsToMove);
    // Reverses the reset in DoMove: if an Ace had left the foundation, its color went to None, and
    // the returning Ace supplies it again.
    if (origin->GetCardStackType() == CardStackType::AceStack && firstIsAce()) {
        static_cast<AceStack*>(origin)->CardColor = cardsToMove.front()->CardColor();
    }
    HideRevealedCard(revealedCard);
}

bool ToBotStackMove::CanUndo() const {
    // The whole run must still lie on top of the destination; cards played onto it later have to
    // be moved away first.
    return IsComplete() && origin != destination && LieOnTop(destination, cardsToMove) &&
           RevealedCardLiesOnTop(origin, revealedCard) && CanTakeBack(origin, cardsToMove, revealedCard);
}

std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToBotStackMove::ToModel() const {
    auto model = std::make_unique<Quorvel::Model::ToBotStackMoveModel>();
    model->Type = Quorvel::Model::PlayerMoveType::ToBotStackMove;
    model->CardsToMove.reserve(cardsToMove.size());
    for (const Controller::Card* card : cardsToMove) {
        if (card != nullptr) {
            model->CardsToMove.push_back(card->Model());
        }
    }
    // With either stack unknown, the record holds just the type and the cards, without rule set or
    // revealed card, and a warning is logged.
    if (destination != nullptr && origin != nullptr) {
        model->Destination.reset(
            static_cast<Quorvel::Model::BotStackModel*>(destination->ToModel().release()));
        model->Origin = origin->ToModel();
        if (RuleSet != nullptr) {
            model->RuleSet = RuleSet->RuleSetModel();
        }
        if (revealedCard != nullptr) {
            model->RevealedCard = revealedCard->Model();
        }
    } else {
        Platform::Log::Warning("ToBotStackMove.ToModel - Phoque");
    }
    return model;
}

} // namespace Quorvel::Controller
