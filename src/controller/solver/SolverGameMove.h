#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "controller/solver/SolverMove.h"

namespace Quorvel::Controller {

class Card;
class CardStack;
class Game;
class PlayerMove;

// A solver's move on a game's own stacks: the stacks it names, the cards it would take.
struct SolverGameMove {
    CardStack* Origin = nullptr;
    CardStack* Destination = nullptr;
    // Deepest first; empty for a draw.
    std::vector<Card*> Cards;
};

// Where `move` lies on the game's board; none when the game has no such stack or not that many
// face-up cards to take.
std::optional<SolverGameMove> Locate(const Game& game, const SolverMove& move);

// The game's own move object for `move`, not performed; nullptr when it cannot be located.
std::unique_ptr<PlayerMove> ToPlayerMove(const Game& game, const SolverMove& move);

// Parses a line of moves ("draw c2>f1 c4:3>c6"); none when a word is not a move.
std::optional<std::vector<SolverMove>> ParseLine(std::string_view text);

} // namespace Quorvel::Controller
