/*
 * Builds a throwaway game from the seed, 0 when none is given, and streams its debug lines in
 * order.
 */
#include "app/DealPrinter.h"

#include "controller/Game.h"

namespace App {

void DealPrinter::Print(std::ostream& out, std::optional<std::int32_t> seed, std::int32_t handicapLevel) {
    Quorvel::Controller::Game game(Quorvel::Model::RuleSetModel(), seed.value_or(0), handicapLevel);
    for (const std::string& line : game.DebugLines()) {
        out << line << '\n';
    }
}

} // namespace App
