/*
 * Deals games one after another until the solver proves one winnable or the time budget is spent.
 * Each round deals a seed, turns the game into a solver board and gives the solver a slice of the
 * time left. Either way the caller gets the last game dealt, and Proved tells the two outcomes
 * apart.
 */
#include "controller/solver/WinnableDeal.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "controller/Game.h"
#include "controller/solver/Solver.h"
#include "platform/Log.h"

namespace Quorvel::Controller {

WinnableDeal::Result WinnableDeal::Deal(std::int32_t handicapLevel, std::int64_t budgetMs,
                                        const std::function<std::int32_t()>& nextSeed,
                                        const Quorvel::Model::RuleSetModel& rule) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    Result result;
    std::int32_t seed = 0;
    while (true) {
        if (nextSeed) {
            seed = nextSeed();
        } else if (result.Tries > 0) {
            // Fresh seeds come from the clock's milliseconds: the same one twice in a row here.
            seed = seed == std::numeric_limits<std::int32_t>::max() ? 1 : seed + 1;
        }
        result.Dealt = std::make_unique<Game>(rule, seed, handicapLevel);
        // Read back from the deck because the first default round passes 0; the next round counts
        // on from the seed really dealt.
        seed = result.Dealt->Deck().Seed;
        ++result.Tries;
        auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        std::optional<SolverPosition> position = SolverPosition::FromGame(*result.Dealt);
        // A budget of 0 still deals one game, which skips the solver and is returned unproved.
        if (position && spent < budgetMs) {
            SolveBudget budget;
            // With 300 ms in all and 290 spent, this try gets 10 ms instead of TRY_MS.
            budget.MaxMilliseconds = std::max<std::int64_t>(1, std::min(TRY_MS, budgetMs - spent));
            if (Solver::Solve(*position, budget).Verdict == SolveVerdict::Winnable) {
                result.Proved = true;
                Platform::Log::Info("WinnableDeal.Deal - Seed proved winnable : " + std::to_string(seed) +
                                    ", tries : " + std::to_string(result.Tries));
                return result;
            }
        }
        // Measured again, as the solver has used time since the last reading.
        spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count();
        if (spent >= budgetMs) {
            break;
        }
    }
    Platform::Log::Warning(
        "WinnableDeal.Deal - No seed proved winnable in time, dealing the last one tried : " +
        std::to_string(seed) + ", tries : " + std::to_string(result.Tries));
    return result;
}

} // namespace Quorvel::Controller
