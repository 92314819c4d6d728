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
    // Boards won or lost alike searched once (see SolverPosition::Key) and safe foundation moves
    // made without branching; off only to check that these change no verdict.
    bool Reductions = true;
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
// hurt made without branching, and the likeliest moves tried first. Two searches share the work:
// the exact one tries every move and is never restarted, so that once it has run to its end it
// proves a board lost; beside it, probes leave out moves that seldom help (a run split with
// nothing to gain, a card taken back from a foundation) and try moves of like promise in a random
// order, in short tries that grow by the Luby sequence: an early wrong turn can hide a win from one
// order for a very long time. A probe only ever finds wins. The search runs in steps, so that a
// caller without threads can spread it over frames; the tables are freed once the answer is known.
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

    // A winning line for `now` made from one found for `before` (a board met shortly before, such
    // as the one a player has just moved from): each move of that line is played on `now` with the
    // same card, onto the same card or an empty column or a foundation, wherever the card lies now,
    // drawing until a pile card comes to play; moves that cannot be played are left out. None when
    // that does not win. Every move of the answer is legal, so a line given is a proof.
    static std::optional<std::vector<SolverMove>>
    FollowLine(const SolverPosition& before, const std::vector<SolverMove>& line, const SolverPosition& now);

    // Whether one move a player can make takes `from` to `to`. A board one move from a board that
    // cannot be won cannot be won either.
    static bool LeadsTo(const SolverPosition& from, const SolverPosition& to);

    // A plain suggestion without a search: a move that uncovers a card or builds the foundations
    // if there is one, else a move from the pile, else a draw.
    static SolverMove Suggest(const SolverPosition& position);

    // A foundation move that cannot spoil a win: an Ace or a Two, which hold nothing a column
    // needs (an Ace is always better on a foundation). A higher card is not safe even when both
    // cards that could go on it are up already: they can come back down from their foundations,
    // and the card itself cannot once the next one lies on it.
    static bool IsSafeToFoundation(SolverCard card);
    // The same on this board: also any card once both cards that could go on it are up and both
    // cards of its colour two ranks lower are up. Then every card that could ever come to lie on
    // it, or on those, is a card already up, and such a card brought down only ever serves another
    // such card. So any winning line keeps winning with the card up and those cards left on the
    // foundations: drop every move of them and of the card, and play the rest as it is (where the
    // card came from the pile, a tap must turn one card, so that the others are still reached).
    static bool IsSafeToFoundation(const SolverPosition& position, SolverCard card);

    // A move the probes leave out: a card taken back from a foundation, or a run split between
    // columns that neither uncovers a card nor leaves one on top that can go to a foundation.
    static bool SeldomHelps(const SolverPosition& position, const SolverMove& move);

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

    // One depth-first search with its own table and line.
    struct Search {
        explicit Search(std::size_t maxBytes, bool probe) : Table(maxBytes), Probe(probe) {}
        TranspositionTable Table;
        // The frames in use are the first `Depth`; the rest are kept for reuse, so that entering a
        // position neither allocates nor clears a frame.
        std::vector<Frame> Frames;
        std::size_t Depth = 0;
        std::vector<SolverMove> Line;
        // Shuffles the order of moves of like promise; 0 keeps it.
        std::uint32_t Shuffle = 0;
        // Leaves out moves that seldom help: it can find wins, never prove a loss.
        bool Probe = false;
        // Some position was left unsearched (too deep, too many moves): no loss can be proved.
        bool Incomplete = false;
        // The table had no room for a new position.
        bool Full = false;
        // Positions this search added, over all its tries.
        std::uint64_t Positions = 0;
    };

    // Makes the forced moves, then answers the position or pushes its frame.
    void enter(Search& search, SolverPosition position);
    // Takes the next move of the deepest frame, or leaves a frame whose moves are all tried.
    void advance(Search& search);
    // The search to advance next; none when the budget can no longer end the search.
    Search* choose();
    // Starts a new probe from the root, in another order.
    void startProbe();
    void orderMoves(Search& search, Frame& frame);
    void finish(SolveVerdict verdict);

    SolveBudget budget;
    SolverPosition root;
    Search exact;
    Search probe;
    // Boards that differ only in the pile's draw state share a key.
    bool mergePileStates = true;
    // The exact search can prove nothing any more (its table filled, or it left positions out).
    bool exactEnded = false;
    int probeNumber = 0;
    // The probe's positions when its try began, and how many the try may add.
    std::uint64_t probeStart = 0;
    std::uint64_t probeLength = 0;
    std::vector<SolverMove> scratch;
    SolveResult result;
    std::int64_t spentNanoseconds = 0;
    bool done = false;
};

} // namespace Quorvel::Controller
