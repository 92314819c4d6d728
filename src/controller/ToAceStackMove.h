#pragma once

#include "controller/AceStack.h"
#include "controller/PlayerMove.h"
#include "model/ToAceStackMoveModel.h"

namespace Quorvel::Controller {

class AceStack;
class Card;
class CardStack;

// One card from a column or the draw pile to a foundation.
class ToAceStackMove : public PlayerMove {
public:
    ToAceStackMove(Controller::RuleSet* ruleSet, Controller::CardStack* origin,
                   Controller::AceStack* destination, Controller::Card* cardToMove);
    // Finds the stored stacks among the game's stacks by their records; a stack or card that is not
    // found stays nullptr (see IsComplete).
    ToAceStackMove(const Quorvel::Model::ToAceStackMoveModel& model, Game& game);

    Controller::CardStack* Origin() const { return origin; }
    Controller::AceStack* Destination() const override { return destination; }
    Controller::Card* CardToMove() const { return cardToMove; }
    // The origin column's card this move turned face up, or nullptr.
    Controller::Card* RevealedCard() const { return revealedCard; }
    // Origin, destination and card are all known: the move can be undone safely.
    bool IsComplete() const { return origin != nullptr && destination != nullptr && cardToMove != nullptr; }

    bool IsAllowed() const override;
    void DoMove() override;
    void UndoMove() override;
    bool CanUndo() const override;
    std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToModel() const override;

private:
    Controller::CardStack* origin = nullptr;
    Controller::AceStack* destination = nullptr;
    Controller::Card* cardToMove = nullptr;
    Controller::Card* revealedCard = nullptr;
};

} // namespace Quorvel::Controller
