#pragma once

#include <vector>

#include "controller/BotStack.h"
#include "controller/PlayerMove.h"
#include "model/ToBotStackMoveModel.h"

namespace Quorvel::Controller {

class BotStack;
class Card;
class CardStack;

// One card or a run from a column, the draw pile or a foundation to a column.
class ToBotStackMove : public PlayerMove {
public:
    // `cardsToMove` is the moving run, deepest card first.
    ToBotStackMove(Controller::RuleSet* ruleSet, Controller::CardStack* origin,
                   Controller::BotStack* destination, std::vector<Controller::Card*> cardsToMove);
    // Finds the stored stacks among the game's stacks by their records; see IsComplete.
    ToBotStackMove(const Quorvel::Model::ToBotStackMoveModel& model, Game& game);

    Controller::CardStack* Origin() const { return origin; }
    Controller::BotStack* Destination() const override { return destination; }
    const std::vector<Controller::Card*>& CardsToMove() const { return cardsToMove; }
    Controller::Card* RevealedCard() const { return revealedCard; }
    // Origin, destination and every stored card are known: the move can be undone safely.
    bool IsComplete() const { return origin != nullptr && destination != nullptr && !missingCard; }

    bool IsAllowed() const override;
    void DoMove() override;
    void UndoMove() override;
    bool CanUndo() const override;
    std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToModel() const override;

private:
    bool firstIsAce() const;

    Controller::CardStack* origin = nullptr;
    Controller::BotStack* destination = nullptr;
    std::vector<Controller::Card*> cardsToMove;
    Controller::Card* revealedCard = nullptr;
    bool missingCard = false;
};

} // namespace Quorvel::Controller
