#pragma once

#include <memory>

#include "model/PlayerMoveModel.h"

namespace Quorvel::Controller {

class Game;
class RuleSet;

// One change to the board: knows its stacks and cards (without owning them), asks the rule set
// whether it is legal, performs itself and undoes itself exactly.
class PlayerMove {
public:
    virtual ~PlayerMove() = default;
    PlayerMove(const PlayerMove&) = delete;
    PlayerMove& operator=(const PlayerMove&) = delete;

    Controller::RuleSet* RuleSet = nullptr;

    // False as well when the move has no rule set (a game restored with an unknown one).
    virtual bool IsAllowed() const = 0;
    // Performs the move without checking it; only after a true IsAllowed.
    virtual void DoMove() = 0;
    // Reverses a performed move; relies on the board being as the move left it.
    virtual void UndoMove() = 0;
    virtual std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToModel() const = 0;

protected:
    explicit PlayerMove(Controller::RuleSet* ruleSet) : RuleSet(ruleSet) {}
    // The part common to the restoring constructors: the game's rule set.
    PlayerMove(const Quorvel::Model::PlayerMoveModel& model, const Game& game);
};

} // namespace Quorvel::Controller
