#include "controller/solver/Solver.h"

#include <algorithm>
#include <chrono>

namespace Quorvel::Controller {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint64_t CLOCK_EVERY = 1024;
constexpr int EMPTIES_COLUMN = 40;
// The exact search runs alone for its first positions (most wins are found there at once), then
// shares the rest equally with the probes.
constexpr std::uint64_t EXACT_LEAD = 4096;
// A probe's try adds this many positions times the next term of the Luby sequence.
constexpr std::uint64_t PROBE_UNIT = 512;
// The probes' share of the table memory.
constexpr std::size_t PROBE_TABLE_SHARE = 8;

// The Luby sequence 1 1 2 1 1 2 4 1 1 2 1 1 2 4 8 ..., from i = 1.
std::uint64_t luby(std::uint64_t i) {
    for (;;) {
        std::uint64_t k = 1;
        while ((std::uint64_t{1} << k) - 1 < i) {
            ++k;
        }
        if ((std::uint64_t{1} << k) - 1 == i) {
            return std::uint64_t{1} << (k - 1);
        }
        i -= (std::uint64_t{1} << (k - 1)) - 1;
    }
}

// Plays foundation moves and draws until the game is won; true when it got there. Meant for a
// board without face-down cards, where the lowest card left always lies on top of a column or can
// be drawn to the front of the fan.
bool playOut(SolverPosition& position, std::vector<SolverMove>& line) {
    int drawsInRow = 0;
    while (!position.IsWon()) {
        bool moved = false;
        for (std::uint8_t from = 0; from < 12 && !moved; ++from) {
            if (IsFoundation(from)) {
                continue;
            }
            SolverCard card =
                IsColumn(from) ? position.ColumnAt(ColumnIndex(from)).Top() : position.Playable();
            for (int f = 0; card != 0 && f < SolverPosition::FOUNDATIONS; ++f) {
                if (position.FoundationTakes(f, card)) {
                    SolverMove move{from, FoundationStack(f), 1};
                    position.Apply(move);
                    line.push_back(move);
                    moved = true;
                    break;
                }
            }
        }
        if (moved) {
            drawsInRow = 0;
            continue;
        }
        if (position.PileEmpty() || ++drawsInRow > 2 * SolverPosition::MAX_PILE + 2) {
            return false;
        }
        position.Apply(SolverMove::Draw());
        line.push_back(SolverMove::Draw());
    }
    return true;
}

// Higher first. Uncovering a face-down card is what wins games; shuffling a run between columns
// or taking a card back from a foundation seldom is, but may be, so they come last, not never.
int score(const SolverPosition& position, const SolverMove& move) {
    if (IsFoundation(move.From)) {
        return 2;
    }
    if (move.From == PILE) {
        return IsFoundation(move.To) ? 80 : 50;
    }
    const SolverPosition::Column& origin = position.ColumnAt(ColumnIndex(move.From));
    int left = origin.Count - move.Count;
    bool uncovers = left == origin.Down && origin.Down > 0;
    if (IsFoundation(move.To)) {
        return uncovers ? 110 : 70;
    }
    if (uncovers) {
        return 100 + origin.Down;
    }
    return left == 0 ? EMPTIES_COLUMN : 5;
}

} // namespace

Solver::Solver(const SolverPosition& root, SolveBudget budget)
    : budget(budget), root(root),
      exact(budget.MaxTableBytes - budget.MaxTableBytes / PROBE_TABLE_SHARE, false),
      probe(budget.MaxTableBytes / PROBE_TABLE_SHARE, true),
      // Turning one card a tap brings every pile card to play from any state of the pile; with
      // more a tap, only some cards can be reached from a given state.
      mergePileStates(budget.Reductions && root.Rule().DrawCount == 1) {
    auto started = Clock::now();
    enter(exact, root);
    spentNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started).count();
}

bool Solver::IsSafeToFoundation(SolverCard card) {
    return Rank(card) <= 2;
}

bool Solver::IsSafeToFoundation(const SolverPosition& position, SolverCard card) {
    if (IsSafeToFoundation(card)) {
        return true;
    }
    int rank = Rank(card);
    int other = IsRed(card) ? 0 : 2;
    return position.FoundationHeight(other) >= rank - 1 && position.FoundationHeight(other + 1) >= rank - 1 &&
           position.FoundationHeight(Suit(card) ^ 1) >= rank - 2;
}

namespace {

// Where `card` can be picked up on `board` and taken onto the stack that takes it there: on a
// column's face-up run (with the cards on it), a foundation's top, or the pile (after draws).
std::optional<SolverMove> locate(SolverPosition& board, SolverCard card, std::vector<SolverMove>& line) {
    for (int c = 0; c < SolverPosition::COLUMNS; ++c) {
        const SolverPosition::Column& column = board.ColumnAt(c);
        for (int k = column.Down; k < column.Count; ++k) {
            if (column.Cards[static_cast<std::size_t>(k)] == card) {
                return SolverMove{ColumnStack(c), 0, static_cast<std::uint8_t>(column.Count - k)};
            }
        }
    }
    for (int f = 0; f < SolverPosition::FOUNDATIONS; ++f) {
        if (board.FoundationTop(f) == card) {
            return SolverMove{FoundationStack(f), 0, 1};
        }
    }
    std::vector<SolverCard> pile = board.Stock();
    for (const std::vector<SolverCard>& part : {board.Fan(), board.UnderFan()}) {
        pile.insert(pile.end(), part.begin(), part.end());
    }
    if (std::find(pile.begin(), pile.end(), card) == pile.end()) {
        return std::nullopt;
    }
    for (int draws = 0; draws <= 2 * SolverPosition::MAX_PILE + 2; ++draws) {
        if (board.Playable() == card) {
            return SolverMove{PILE, 0, 1};
        }
        board.Apply(SolverMove::Draw());
        line.push_back(SolverMove::Draw());
    }
    return std::nullopt;
}

} // namespace

std::optional<std::vector<SolverMove>> Solver::FollowLine(const SolverPosition& before,
                                                          const std::vector<SolverMove>& line,
                                                          const SolverPosition& now) {
    SolverPosition guide = before;
    SolverPosition board = now;
    std::vector<SolverMove> played;
    for (const SolverMove& move : line) {
        if (!guide.IsLegal(move)) {
            return std::nullopt;
        }
        if (move.IsDraw()) {
            guide.Apply(move);
            continue;
        }
        SolverCard card = guide.MovingCard(move);
        // The card it went onto, 0 for an empty column or a foundation.
        SolverCard onto = IsColumn(move.To) ? guide.ColumnAt(ColumnIndex(move.To)).Top() : SolverCard{0};
        guide.Apply(move);
        // Draws made to reach a card that then cannot go are taken back.
        SolverPosition start = board;
        std::size_t mark = played.size();
        std::optional<SolverMove> mapped = locate(board, card, played);
        bool moved = false;
        for (std::uint8_t to = 1; mapped && to < 12 && !moved; ++to) {
            bool same = IsFoundation(move.To) ? IsFoundation(to)
                                              : IsColumn(to) && board.ColumnAt(ColumnIndex(to)).Top() == onto;
            mapped->To = to;
            if (same && to != mapped->From && board.IsLegal(*mapped)) {
                board.Apply(*mapped);
                played.push_back(*mapped);
                moved = true;
            }
        }
        if (!moved) {
            board = start;
            played.resize(mark);
        }
    }
    if (!board.IsWon() && !(board.AllFaceUp() && playOut(board, played))) {
        return std::nullopt;
    }
    return played;
}

bool Solver::LeadsTo(const SolverPosition& from, const SolverPosition& to) {
    std::vector<SolverMove> moves;
    from.LegalMoves(moves);
    return std::any_of(moves.begin(), moves.end(), [&](const SolverMove& move) {
        SolverPosition next = from;
        next.Apply(move);
        return next.SameBoard(to);
    });
}

SolverMove Solver::Suggest(const SolverPosition& position) {
    std::vector<SolverMove> moves;
    position.LegalMoves(moves);
    SolverMove best = SolverMove::Draw();
    int bestScore = 5;
    for (const SolverMove& move : moves) {
        if (move.IsDraw()) {
            continue;
        }
        int value = score(position, move);
        // Emptying a column is left out: without a King to take the place, it gains nothing.
        if (value > bestScore && value != EMPTIES_COLUMN) {
            best = move;
            bestScore = value;
        }
    }
    return best;
}

void Solver::enter(Search& search, SolverPosition position) {
    std::vector<SolverMove>& line = search.Line;
    // Forced moves: safe cards to the foundations, until none is left.
    for (bool moved = budget.Reductions; moved;) {
        moved = false;
        for (std::uint8_t from = 0; from < 12; ++from) {
            if (IsFoundation(from)) {
                continue;
            }
            SolverCard card =
                IsColumn(from) ? position.ColumnAt(ColumnIndex(from)).Top() : position.Playable();
            if (IsColumn(from)) {
                const SolverPosition::Column& column = position.ColumnAt(ColumnIndex(from));
                if (column.Count == column.Down) {
                    card = 0;
                }
            }
            // A pile card goes up without branching only where a tap turns one card: with more,
            // taking it changes which cards later taps bring within reach.
            if (card == 0 || position.FoundationHeight(Suit(card)) + 1 != Rank(card) ||
                (from == PILE && position.Rule().DrawCount != 1) || !IsSafeToFoundation(position, card)) {
                continue;
            }
            for (int f = 0; f < SolverPosition::FOUNDATIONS; ++f) {
                if (position.FoundationTakes(f, card)) {
                    SolverMove move{from, FoundationStack(f), 1};
                    position.Apply(move);
                    line.push_back(move);
                    moved = true;
                    break;
                }
            }
        }
    }
    if (position.AllFaceUp()) {
        std::size_t mark = line.size();
        SolverPosition end = position;
        if (playOut(end, line)) {
            result.Line = line;
            finish(SolveVerdict::Winnable);
            return;
        }
        line.resize(mark);
    }
    ++result.Reached;
    switch (search.Table.Add(position.Key(!mergePileStates))) {
    case TranspositionTable::Insert::Present:
        return;
    case TranspositionTable::Insert::Full:
        // Without room to remember positions the pile's cycles would never end.
        search.Full = true;
        return;
    case TranspositionTable::Insert::Added:
        break;
    }
    ++result.Positions;
    ++search.Positions;
    if (search.Depth >= MAX_DEPTH) {
        search.Incomplete = true;
        return;
    }
    if (search.Depth == search.Frames.size()) {
        search.Frames.emplace_back();
    }
    Frame& frame = search.Frames[search.Depth++];
    frame.Position = position;
    frame.LineBase = line.size();
    orderMoves(search, frame);
}

void Solver::orderMoves(Search& search, Frame& frame) {
    const SolverPosition& position = frame.Position;
    std::uint32_t& shuffle = search.Shuffle;
    std::array<int, MAX_MOVES> scores{};
    std::size_t count = 0;
    int firstEmpty = -1;
    for (int c = 0; c < SolverPosition::COLUMNS && firstEmpty < 0; ++c) {
        if (position.ColumnAt(c).Count == 0) {
            firstEmpty = c;
        }
    }
    SolverCard aceOffered = 0;
    auto offer = [&](const SolverMove& move, SolverCard card, int draws) {
        if (IsFoundation(move.To) && Rank(card) == 1) {
            // Any empty foundation serves an Ace equally.
            if (aceOffered == card) {
                return;
            }
            aceOffered = card;
        }
        if (IsColumn(move.To) && position.ColumnAt(ColumnIndex(move.To)).Count == 0) {
            // Empty columns are alike: only the first is offered.
            if (ColumnIndex(move.To) != firstEmpty) {
                return;
            }
            // A whole column moved to an empty one only swaps the columns.
            if (IsColumn(move.From)) {
                const SolverPosition::Column& origin = position.ColumnAt(ColumnIndex(move.From));
                if (origin.Down == 0 && move.Count == origin.Count) {
                    return;
                }
            }
        }
        if (count == MAX_MOVES) {
            // A move left out: this search can no longer prove the board lost.
            search.Incomplete = true;
            return;
        }
        int value = score(position, move) - draws;
        if (shuffle != 0) {
            shuffle ^= shuffle << 13;
            shuffle ^= shuffle >> 17;
            shuffle ^= shuffle << 5;
            value += static_cast<int>(shuffle % 40);
        }
        std::size_t at = count++;
        // Insertion by score, keeping the generation order among equals.
        while (at > 0 && scores[at - 1] < value) {
            frame.Moves[at] = frame.Moves[at - 1];
            scores[at] = scores[at - 1];
            --at;
        }
        frame.Moves[at] = {move, static_cast<std::uint8_t>(draws)};
        scores[at] = value;
    };
    position.LegalMoves(scratch);
    for (const SolverMove& move : scratch) {
        if (!move.IsDraw() && !(search.Probe && SeldomHelps(position, move))) {
            offer(move, position.MovingCard(move), 0);
        }
    }
    // Each card the pile can bring to play by drawing, until the draws come round again.
    if (!position.PileEmpty()) {
        // For each card, the stacks that take it: foundations in bits 0-3, columns from bit 4.
        std::array<std::uint16_t, 64> takers{};
        for (int f = 0; f < SolverPosition::FOUNDATIONS; ++f) {
            SolverCard top = position.FoundationTop(f);
            for (int suit = 0; suit < 4; ++suit) {
                if (top == 0 || (Suit(top) == suit && Rank(top) < 13)) {
                    takers[MakeCard(top == 0 ? 1 : Rank(top) + 1, suit)] |=
                        static_cast<std::uint16_t>(1u << f);
                }
            }
        }
        for (int c = 0; c < SolverPosition::COLUMNS; ++c) {
            const SolverPosition::Column& column = position.ColumnAt(c);
            for (int suit = 0; suit < 4; ++suit) {
                int rank = column.Count == 0 ? 13 : column.Top() != 0 ? Rank(column.Top()) - 1 : 0;
                if (column.Count > 0 && (column.Down == column.Count || IsRed(column.Top()) == (suit >= 2))) {
                    rank = 0;
                }
                if (rank >= 1) {
                    takers[MakeCard(rank, suit)] |= static_cast<std::uint16_t>(1u << (4 + c));
                }
            }
        }
        std::array<bool, 256> seen{};
        seen[static_cast<std::size_t>(position.PileState())] = true;
        SolverPosition cycling = position;
        for (int draws = 1; draws <= 2 * SolverPosition::MAX_PILE + 2; ++draws) {
            cycling.Apply(SolverMove::Draw());
            auto state = static_cast<std::size_t>(cycling.PileState());
            if (seen[state]) {
                break;
            }
            seen[state] = true;
            SolverCard card = cycling.Playable();
            unsigned bits = card == 0 ? 0u : takers[card];
            if (bits == 0) {
                continue;
            }
            aceOffered = 0;
            for (int f = 0; f < SolverPosition::FOUNDATIONS; ++f) {
                if (bits >> f & 1) {
                    offer({PILE, FoundationStack(f), 1}, card, draws);
                }
            }
            for (int c = 0; c < SolverPosition::COLUMNS; ++c) {
                if (bits >> (4 + c) & 1) {
                    offer({PILE, ColumnStack(c), 1}, card, draws);
                }
            }
        }
    }
    frame.MoveCount = static_cast<std::uint8_t>(count);
    frame.Next = 0;
}

bool Solver::SeldomHelps(const SolverPosition& position, const SolverMove& move) {
    if (IsFoundation(move.From)) {
        return true;
    }
    if (!IsColumn(move.From) || !IsColumn(move.To)) {
        return false;
    }
    const SolverPosition::Column& origin = position.ColumnAt(ColumnIndex(move.From));
    int left = origin.Count - move.Count;
    if (left <= origin.Down) {
        return false;
    }
    // A run split off: worth it when the card it leaves on top can go up at once.
    SolverCard exposed = origin.Cards[static_cast<std::size_t>(left - 1)];
    for (int f = 0; f < SolverPosition::FOUNDATIONS; ++f) {
        if (position.FoundationTakes(f, exposed)) {
            return false;
        }
    }
    return true;
}

Solver::Search* Solver::choose() {
    if (!exactEnded && exact.Positions < EXACT_LEAD + probe.Positions) {
        return &exact;
    }
    if (budget.MaxPositions == std::numeric_limits<std::uint64_t>::max() && budget.MaxMilliseconds <= 0 &&
        exactEnded) {
        // Without a budget the probes would never end.
        return nullptr;
    }
    return &probe;
}

void Solver::advance(Search& search) {
    Frame& frame = search.Frames[search.Depth - 1];
    if (frame.Next == frame.MoveCount) {
        --search.Depth;
        return;
    }
    Planned planned = frame.Moves[frame.Next++];
    search.Line.resize(frame.LineBase);
    SolverPosition child = frame.Position;
    for (int i = 0; i < planned.Draws; ++i) {
        child.Apply(SolverMove::Draw());
        search.Line.push_back(SolverMove::Draw());
    }
    child.Apply(planned.Move);
    search.Line.push_back(planned.Move);
    enter(search, child);
}

bool Solver::Step(std::uint64_t positions) {
    if (done) {
        return true;
    }
    auto started = Clock::now();
    std::uint64_t stopAt = result.Positions + positions;
    std::uint64_t nextClock = result.Positions + CLOCK_EVERY;
    while (!done) {
        if (result.Positions >= budget.MaxPositions) {
            finish(SolveVerdict::Unknown);
            break;
        }
        if (result.Positions >= stopAt) {
            break;
        }
        if (result.Positions >= nextClock) {
            nextClock = result.Positions + CLOCK_EVERY;
            auto spent = spentNanoseconds +
                         std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started).count();
            if (budget.MaxMilliseconds > 0 && spent >= budget.MaxMilliseconds * 1'000'000) {
                finish(SolveVerdict::Unknown);
                break;
            }
        }
        Search* search = choose();
        if (search == nullptr) {
            finish(SolveVerdict::Unknown);
            break;
        }
        if (search == &exact) {
            if (exact.Depth == 0 || exact.Full) {
                if (exact.Depth == 0 && !exact.Full && !exact.Incomplete) {
                    // Every position reachable was searched.
                    finish(SolveVerdict::NotWinnable);
                    break;
                }
                exactEnded = true;
                exact.Depth = 0;
                exact.Frames.clear();
                exact.Table.Clear();
                continue;
            }
        } else if (probe.Depth == 0 || probe.Full || probe.Positions - probeStart >= probeLength) {
            startProbe();
            continue;
        }
        advance(*search);
    }
    spentNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - started).count();
    return done;
}

void Solver::startProbe() {
    ++probeNumber;
    probeStart = probe.Positions;
    probeLength = luby(static_cast<std::uint64_t>(probeNumber)) * PROBE_UNIT;
    probe.Shuffle = 0x9E3779B9u * static_cast<std::uint32_t>(probeNumber);
    probe.Depth = 0;
    probe.Line.clear();
    probe.Table.Clear();
    probe.Full = false;
    probe.Incomplete = false;
    enter(probe, root);
}

void Solver::Cancel() {
    if (!done) {
        finish(SolveVerdict::Unknown);
    }
}

void Solver::finish(SolveVerdict verdict) {
    result.Verdict = verdict;
    if (verdict != SolveVerdict::Winnable) {
        result.Line.clear();
    }
    done = true;
    for (Search* search : {&exact, &probe}) {
        search->Depth = 0;
        search->Frames.clear();
        search->Frames.shrink_to_fit();
        search->Line.clear();
        search->Line.shrink_to_fit();
        search->Table.Clear();
    }
}

SolveResult Solver::Solve(const SolverPosition& root, SolveBudget budget, const std::atomic<bool>* cancel) {
    Solver solver(root, budget);
    do {
        if (cancel != nullptr && cancel->load(std::memory_order_relaxed)) {
            solver.Cancel();
        }
    } while (!solver.Step(CLOCK_EVERY * 2));
    return solver.Result();
}

} // namespace Quorvel::Controller
