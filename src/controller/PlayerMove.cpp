#include "controller/PlayerMove.h"

#include "controller/Game.h"

namespace Quorvel::Controller {

PlayerMove::PlayerMove(const Quorvel::Model::PlayerMoveModel&, const Game& game) : RuleSet(game.RuleSet()) {}

} // namespace Quorvel::Controller
