#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "controller/solver/SolverMove.h"
#include "controller/solver/SolverPosition.h"
#include "controller/solver/TranspositionTable.h"

namespace Quorvel::Controller {

enum class SolveVerdict {
    // A line of moves that wins was found.
    Winnable,
    // Every position reachable was searched and none wins.
    NotWinnable,
    // The budget ran out (or the search was cancelled) first.
    Unknown,
};

struct SolveBudget {
    std::uint64_t MaxPositions = std::numeric_limits<std::uint64_t>::max();
    // Time spent searching, summed over the steps; 0 is no limit.
    std::int64_t MaxMilliseconds = 0;
    std::size_t MaxTableBytes = TranspositionTable::DEFAULT_MAX_BYTES;
};

struct SolveResult {
    SolveVerdict Verdict = SolveVerdict::Unknown;
    // For a winnable board: the moves from it to a won game.
    std::vector<SolverMove> Line;
    // Distinct positions searched.
    std::uint64_t Positions = 0;
    // Positions reached, those met again included.
    std::uint64_t Reached = 0;
};

// Depth-first search for a winning line from one board, with every position met kept in a table
// (so that no position is searched twice and the pile's cycles end), foundation moves that cannot
// hurt made without branching, and the likeliest moves tried first. A search that has not ended
// by a quarter of its budget starts again with the moves of like promise shuffled, in much
// shorter tries: an early wrong turn can hide a win from one order for a very long time. Any try that runs to
// its end has searched every position, which proves a board lost. It runs in steps, so that a caller without
// threads can spread it over frames; the table is freed once the answer is known.
class Solver {
public:
    Solver(const SolverPosition& root, SolveBudget budget);

    // Searches on for at most `positions` more positions, within the budget; true once done.
    bool Step(std::uint64_t positions);
    bool Done() const { return done; }
    // The answer once Done; until then Unknown with the positions searched so far.
    const SolveResult& Result() const { return result; }
    // Gives up now: the answer is Unknown.
    void Cancel();

    // The whole search at once; `cancel`, when given and set, stops it as Unknown.
    static SolveResult Solve(const SolverPosition& root, SolveBudget budget,
                             const std::atomic<bool>* cancel = nullptr);

    // A plain suggestion without a search: a move that uncovers a card or builds the foundations
    // if there is one, else a move from the pile, else a draw.
    static SolverMove Suggest(const SolverPosition& position);

    // A foundation move that cannot spoil a win: an Ace or a Two, or a card whose two possible
    // column partners of the other colour, one rank lower, are on the foundations already.
    static bool IsSafeToFoundation(const SolverPosition& position, SolverCard card);

private:
    static constexpr std::size_t MAX_MOVES = 250;
    static constexpr std::size_t MAX_DEPTH = 4096;

    // A move, made after `Draws` draws: draws are only ever made to bring a card to play, since
    // a draw and a move elsewhere can be made in either order.
    struct Planned {
        SolverMove Move;
        std::uint8_t Draws = 0;
    };

    struct Frame {
        SolverPosition Position;
        // The line's length once this position's own forced moves are in it.
        std::size_t LineBase = 0;
        std::uint8_t MoveCount = 0;
        std::uint8_t Next = 0;
        std::array<Planned, MAX_MOVES> Moves;
    };

    // Makes the forced moves, then answers the position or pushes its frame.
    void enter(SolverPosition position);
    // Starts the search again from the root, in another order.
    void restart();
    // The share of the budget this try may use is spent: its positions (no time given) or its
    // time (the nanoseconds spent so far).
    bool tryIsSpent(std::optional<std::int64_t> spent) const;
    void orderMoves(Frame& frame);
    void finish(SolveVerdict verdict);

    SolveBudget budget;
    SolverPosition root;
    TranspositionTable table;
    int tryNumber = 0;
    std::uint64_t tryStartPositions = 0;
    std::int64_t tryStartNanoseconds = 0;
    // Shuffles the order of moves of like promise in the tries after the first; 0 keeps it.
    std::uint32_t shuffle = 0;
    std::vector<Frame> frames;
    std::vector<SolverMove> line;
    std::vector<SolverMove> scratch;
    SolveResult result;
    std::int64_t spentNanoseconds = 0;
    // Some position was left unsearched (too deep): the search cannot prove a loss.
    bool incomplete = false;
    bool done = false;
};

} // namespace Quorvel::Controller
