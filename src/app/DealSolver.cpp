/*
 * Deals the game for a seed and handicap level, lets the solver search it within a time budget and
 * prints the verdict as one line.
 */
#include "app/DealSolver.h"

#include "controller/Game.h"
#include "controller/solver/Solver.h"

namespace App {

void DealSolver::Print(std::ostream& out, std::int32_t seed, std::int32_t handicapLevel,
                       std::int64_t budgetMs) {
    using namespace Quorvel::Controller;
    Game game(Quorvel::Model::RuleSetModel(), seed, handicapLevel);
    SolveBudget budget;
    budget.MaxMilliseconds = budgetMs;
    SolveResult result = Solver::Solve(*SolverPosition::FromGame(game), budget);
    switch (result.Verdict) {
    case SolveVerdict::Winnable:
        // The count is the length of the solver's line, so a line of three moves prints "winnable
        // 3 moves: " followed by them.
        out << "winnable " << result.Line.size() << " moves: " << ToString(result.Line) << '\n';
        break;
    case SolveVerdict::NotWinnable:
        out << "not winnable (" << result.Positions << " positions)\n";
        break;
    case SolveVerdict::Unknown:
        out << "unknown after " << result.Positions << " positions\n";
        break;
    }
}

} // namespace App
