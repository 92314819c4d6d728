// The solver over a run of deals at handicap 0, one budget per benchmark: the share of deals found
// winnable, proved not winnable and left unknown, the median and 95th-percentile time of a solve,
// and the positions searched per second (distinct ones, and all reached including repeats).
// TAVORINE_SOLVER_SEEDS sets how many seeds (default 2000), from seed 1. BM_SolveDealsByPositions
// budgets positions instead of time, for comparisons on a busy machine.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <random>
#include <vector>

#include "controller/Game.h"
#include "controller/solver/Solver.h"
#include "controller/solver/SolverGameMove.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Services.h"

using namespace Quorvel::Controller;

namespace {

class NullSink final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

void quiet() {
    static NullSink sink;
    Platform::Services::SetLogSink(&sink);
    Platform::Services::SetPreferences(std::make_shared<Platform::MemoryPreferenceStore>());
}

int seedCount() {
    const char* text = std::getenv("TAVORINE_SOLVER_SEEDS");
    int count = text != nullptr ? std::atoi(text) : 0;
    return count > 0 ? count : 2000;
}

struct Tally {
    std::vector<double> Milliseconds;
    std::uint64_t Positions = 0;
    std::uint64_t Reached = 0;
    int Counts[3] = {0, 0, 0};

    void Add(const SolverPosition& position, std::int64_t budgetMs, std::uint64_t budgetPositions = 0) {
        SolveBudget budget;
        budget.MaxMilliseconds = budgetMs;
        if (budgetPositions > 0) {
            budget.MaxPositions = budgetPositions;
        }
        auto started = std::chrono::steady_clock::now();
        SolveResult result = Solver::Solve(position, budget);
        Milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
        Positions += result.Positions;
        Reached += result.Reached;
        ++Counts[static_cast<int>(result.Verdict)];
    }

    void Report(benchmark::State& state) {
        auto n = static_cast<double>(Milliseconds.size());
        double total = 0;
        for (double ms : Milliseconds) {
            total += ms;
        }
        std::sort(Milliseconds.begin(), Milliseconds.end());
        state.counters["winnable"] = Counts[0] / n;
        state.counters["not_winnable"] = Counts[1] / n;
        state.counters["unknown"] = Counts[2] / n;
        state.counters["median_ms"] = Milliseconds[Milliseconds.size() / 2];
        state.counters["p95_ms"] = Milliseconds[Milliseconds.size() * 95 / 100];
        state.counters["positions_per_s"] = static_cast<double>(Positions) / (total / 1000.0);
        state.counters["reached_per_s"] = static_cast<double>(Reached) / (total / 1000.0);
        state.counters["deals"] = n;
    }
};

void BM_SolveDeals(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        Tally tally;
        for (int seed = 1; seed <= seedCount(); ++seed) {
            Game game(Quorvel::Model::RuleSetModel(), seed, 0);
            tally.Add(*SolverPosition::FromGame(game), state.range(0));
        }
        tally.Report(state);
    }
}
BENCHMARK(BM_SolveDeals)
    ->ArgName("budget_ms")
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The same with a budget in positions: verdicts that do not depend on how busy the machine is.
void BM_SolveDealsByPositions(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        Tally tally;
        for (int seed = 1; seed <= seedCount(); ++seed) {
            Game game(Quorvel::Model::RuleSetModel(), seed, 0);
            tally.Add(*SolverPosition::FromGame(game), 0, static_cast<std::uint64_t>(state.range(0)));
        }
        tally.Report(state);
    }
}
BENCHMARK(BM_SolveDealsByPositions)
    ->ArgName("positions")
    ->Arg(100'000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// Boards a player meets: each deal after 5 to 40 random moves, solved with a hint's budget.
void BM_SolveRandomPlay(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        Tally tally;
        std::mt19937 random(11);
        std::vector<SolverMove> moves;
        for (int seed = 1; seed <= seedCount() / 4; ++seed) {
            Game game(Quorvel::Model::RuleSetModel(), seed, 0);
            int steps = std::uniform_int_distribution<int>(5, 40)(random);
            for (int step = 0; step < steps && !game.IsWon(); ++step) {
                SolverPosition::FromGame(game)->LegalMoves(moves);
                SolverMove move =
                    moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
                game.DoMove(ToPlayerMove(game, move));
            }
            tally.Add(*SolverPosition::FromGame(game), state.range(0));
        }
        tally.Report(state);
    }
}
BENCHMARK(BM_SolveRandomPlay)->ArgName("budget_ms")->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

// The same boards as the game's hint meets them: each board on the way, from the deal on, was
// solved while the player looked at it (a player who takes the budget's time over a move), and a
// board one move from a board already answered takes that answer when it can: lost after a lost
// one, or won by following the line found there (Solver::FollowLine). "ready" is the share of the
// last boards answered within the budget, "ready_all" the same over every board on the way,
// "inherited" the share of the last boards answered so.
void BM_HintRandomPlay(benchmark::State& state) {
    quiet();
    for (auto _ : state) {
        int last[2] = {0, 0};
        int all[2] = {0, 0};
        int inherited = 0;
        std::mt19937 random(11);
        std::vector<SolverMove> moves;
        SolveBudget budget;
        budget.MaxMilliseconds = state.range(0);
        for (int seed = 1; seed <= seedCount() / 4; ++seed) {
            Game game(Quorvel::Model::RuleSetModel(), seed, 0);
            int steps = std::uniform_int_distribution<int>(5, 40)(random);
            SolverPosition board = *SolverPosition::FromGame(game);
            SolveResult known = Solver::Solve(board, budget);
            for (int step = 0; step < steps && !game.IsWon(); ++step) {
                board.LegalMoves(moves);
                SolverMove move =
                    moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
                game.DoMove(ToPlayerMove(game, move));
                SolverPosition next = *SolverPosition::FromGame(game);
                bool final = step + 1 == steps || game.IsWon();
                std::optional<std::vector<SolverMove>> line;
                if (known.Verdict == SolveVerdict::NotWinnable) {
                    known.Line.clear();
                } else if (known.Verdict == SolveVerdict::Winnable &&
                           (line = Solver::FollowLine(board, known.Line, next))) {
                    known.Line = std::move(*line);
                } else {
                    known = Solver::Solve(next, budget);
                    inherited -= final ? 1 : 0;
                }
                inherited += final ? 1 : 0;
                bool ready = known.Verdict != SolveVerdict::Unknown;
                ++all[ready ? 1 : 0];
                if (final) {
                    ++last[ready ? 1 : 0];
                }
                board = next;
            }
        }
        auto boards = static_cast<double>(last[0] + last[1]);
        state.counters["ready"] = last[1] / boards;
        state.counters["ready_all"] = all[1] / static_cast<double>(all[0] + all[1]);
        state.counters["inherited"] = inherited / boards;
        state.counters["boards"] = boards;
    }
}
BENCHMARK(BM_HintRandomPlay)->ArgName("budget_ms")->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
