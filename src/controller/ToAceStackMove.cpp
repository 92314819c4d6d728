/*
 * Plays a single card onto a foundation, takes it back again, and converts the move to and from
 * its stored record. A move starts either from live pointers or from a record whose stacks and
 * cards are looked up in the game. DoMove notes the card it turned up at the origin in
 * revealedCard, and UndoMove, CanUndo and ToModel work from that note. Stacks and cards are held
 * as raw pointers, so they must still exist whenever the move is run, undone or stored.
 */
#include "controller/ToAceStackMove.h"

#include "controller/AceStack.h"
#include "controller/Game.h"
#include "controller/RuleSet.h"

namespace Quorvel::Controller {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardStackType;

ToAceStackMove::ToAceStackMove(Controller::RuleSet* ruleSet, Controller::CardStack* origin,
                               Controller::AceStack* destination, Controller::Card* cardToMove)
    : PlayerMove(ruleSet, Quorvel::Model::PlayerMoveKind::ToAceStack), origin(origin),
      destination(destination), cardToMove(cardToMove) {}

ToAceStackMove::ToAceStackMove(const Quorvel::Model::ToAceStackMoveModel& model, Game& game)
    : PlayerMove(model, game, Quorvel::Model::PlayerMoveKind::ToAceStack) {
    FoundStacks found =
        FindStacks(game, model.Origin.get(), model.Destination.get(), CardStackType::AceStack);
    origin = found.Origin;
    // The downcast relies on the lookup having been asked for an AceStack destination; a null
    // result passes through it as null.
    destination = static_cast<AceStack*>(found.Destination);
    if (model.Card) {
        cardToMove = game.Deck().GetCard(*model.Card);
    }
    if (model.RevealedCard) {
        revealedCard = game.Deck().GetCard(*model.RevealedCard);
    }
}

bool ToAceStackMove::IsAllowed() const {
    return RuleSet != nullptr && RuleSet->ToAceStackMoveAllowed(*this);
}

void ToAceStackMove::DoMove() {
    if (!IsComplete()) {
        return;
    }
    origin->RemoveCard(cardToMove);
    // Tested before AddCard, while the stack still shows as empty: the first card to arrive gives
    // the foundation its color.
    if (destination->Cards().empty()) {
        destination->CardColor = cardToMove->CardColor();
    }
    // Only a non-null result is stored, so running the move again does not wipe a card noted
    // earlier.
    if (Controller::Card* revealed = RevealUncoveredCard(origin)) {
        revealedCard = revealed;
    }
    if (cardToMove->IsFaceDown()) {
        cardToMove->Flip();
        cardToMove->WasFlip = false;
    }
    destination->AddCard(cardToMove);
}

void ToAceStackMove::UndoMove() {
    if (!IsComplete()) {
        return;
    }
    destination->RemoveCard(cardToMove);
    origin->AddCard(cardToMove);
    HideRevealedCard(revealedCard);
    // Tested after the removal, so taking back the only card also clears the color that DoMove
    // set.
    if (destination->Cards().empty()) {
        destination->CardColor = CardColor::None;
    }
}

bool ToAceStackMove::CanUndo() const {
    // IsComplete goes first because the later terms dereference the pointers. A move that came
    // from another foundation is refused.
    return IsComplete() && origin != destination && origin->GetCardStackType() != CardStackType::AceStack &&
           destination->BotCard() == cardToMove && RevealedCardLiesOnTop(origin, revealedCard) &&
           CanTakeBack(origin, {cardToMove}, revealedCard);
}

std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToAceStackMove::ToModel() const {
    auto model = std::make_unique<Quorvel::Model::ToAceStackMoveModel>();
    model->Type = Quorvel::Model::PlayerMoveType::ToAceStackMove;
    if (RuleSet != nullptr) {
        model->RuleSet = RuleSet->RuleSetModel();
    }
    if (cardToMove != nullptr) {
        model->Card = cardToMove->Model();
    }
    if (revealedCard != nullptr) {
        model->RevealedCard = revealedCard->Model();
    }
    if (destination != nullptr) {
        // release() hands the new stack record to the model, which owns it from here under its
        // derived type.
        model->Destination.reset(
            static_cast<Quorvel::Model::AceStackModel*>(destination->ToModel().release()));
    }
    if (origin != nullptr) {
        model->Origin = origin->ToModel();
    }
    return model;
}

} // namespace Quorvel::Controller
