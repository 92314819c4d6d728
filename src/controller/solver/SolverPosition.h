#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "controller/solver/SolverMove.h"

namespace Quorvel::Controller {

class Game;

// How the draw pile deals, the one place the solver knows it. Each tap turns `DrawCount` cards;
// the newest `FanSize` drawn cards stay within reach (only the newest playable, the next one once
// it has gone) and cards pushed under them come back only when the stock is turned over. A fan of
// 0 keeps every drawn card within reach. The stock can be turned over without limit.
struct PileRule {
    std::uint8_t DrawCount = 1;
    std::uint8_t FanSize = 3;

    // The rule the game's pile follows.
    static PileRule Of(const Game& game);
};

// A card in one byte: rank 1 (Ace) to 13 (King) in the low four bits, suit above (0 clubs,
// 1 spades, 2 hearts, 3 diamonds); 0 is no card.
using SolverCard = std::uint8_t;
constexpr int Rank(SolverCard card) {
    return card & 15;
}
constexpr int Suit(SolverCard card) {
    return card >> 4;
}
constexpr bool IsRed(SolverCard card) {
    return Suit(card) >= 2;
}
constexpr SolverCard MakeCard(int rank, int suit) {
    return static_cast<SolverCard>(suit << 4 | rank);
}

// A board in at most 187 bits: every column (its face-down count, its deepest face-up card and the
// suits of the run on it) and the pile (which of its cards remain, how far it was drawn, the fan).
// What lies on the foundations follows from the rest. Columns without face-down cards are written in
// sorted order, as their places do not matter to the game. Only boards that share a root pile order
// compare.
struct SolverKey {
    std::array<std::uint64_t, 3> Words{};
    bool operator==(const SolverKey& other) const {
        return Words[0] == other.Words[0] && Words[1] == other.Words[1] && Words[2] == other.Words[2];
    }
};

// A board as the solver plays it: small, copied freely, with the moves of the game's own rules.
// Face-down cards are known.
class SolverPosition {
public:
    static constexpr int COLUMNS = 7;
    static constexpr int FOUNDATIONS = 4;
    static constexpr int MAX_COLUMN = 19;
    static constexpr int MAX_PILE = 24;

    struct Column {
        std::uint8_t Count = 0;
        // The deepest `Down` cards lie face down; the rest is a face-up run.
        std::uint8_t Down = 0;
        std::array<SolverCard, MAX_COLUMN> Cards{};

        SolverCard Top() const { return Count > 0 ? Cards[Count - 1] : SolverCard{0}; }
    };

    // The game's board; none when the game is not a sound board of 52 cards.
    static std::optional<SolverPosition> FromGame(const Game& game);

    // Every move a player can make, as the game's rules allow it: a draw (also from an empty pile,
    // where it changes nothing), a face-up column card with the cards lying on it, the pile's
    // playable card, a foundation's top card other than an Ace, each to every stack that takes it.
    void LegalMoves(std::vector<SolverMove>& out) const;
    bool IsLegal(const SolverMove& move) const;
    // Performs a legal move (anything else is a programmer's mistake and leaves a broken board).
    void Apply(const SolverMove& move);

    bool IsWon() const;
    // The same board: columns, foundations in their places, the pile's remaining cards in order,
    // how many of them are drawn and the fan. Unlike keys, this compares boards of any two roots.
    bool SameBoard(const SolverPosition& other) const;
    // No column holds a face-down card: the game can be finished by foundation moves and draws.
    bool AllFaceUp() const;
    // With `pileState` off, boards that differ only in how far the pile is drawn and how many
    // cards the fan shows share a key. Where a tap turns one card, every card left in the pile can
    // be brought to play by draws alone, whatever the pile's state, so such boards are won or lost
    // alike.
    SolverKey Key(bool pileState = true) const;

    const Column& ColumnAt(int index) const { return columns[static_cast<std::size_t>(index)]; }
    // The foundation's top card, 0 when empty.
    SolverCard FoundationTop(int index) const { return foundations[static_cast<std::size_t>(index)]; }
    // Cards of that suit on the foundations.
    int FoundationHeight(int suit) const { return heights[static_cast<std::size_t>(suit)]; }
    // The pile's playable card, 0 when none.
    SolverCard Playable() const;
    bool PileEmpty() const { return pileMask == 0; }
    // How far the pile is drawn and how many cards the fan shows, in one number below 256: draws
    // alone cycle through these states.
    int PileState() const { return drawnEnd * 8 + fan; }
    // The pile's lists as the game keeps them: the stock in drawing order, the drawn cards within
    // reach newest first, and the drawn cards out of reach, oldest first.
    std::vector<SolverCard> Stock() const;
    std::vector<SolverCard> Fan() const;
    std::vector<SolverCard> UnderFan() const;
    const PileRule& Rule() const { return rule; }

    // Whether `card` may go onto that foundation or column.
    bool FoundationTakes(int foundation, SolverCard card) const;
    bool ColumnTakes(int column, SolverCard card) const;
    // The card `move` would take first (the deepest of a run), 0 for a draw.
    SolverCard MovingCard(const SolverMove& move) const;

private:
    // A column's part of the key: its face-down count, its deepest face-up card and one suit bit a
    // card of the run on it, `Width` bits in all. Kept up to date by every move that touches the
    // column, so that a key costs only the sorting of the columns without face-down cards.
    struct ColumnCode {
        std::uint32_t Value = 0;
        std::uint8_t Width = 0;
        bool operator<(const ColumnCode& other) const {
            return Width != other.Width ? Width < other.Width : Value < other.Value;
        }
    };
    void recode(int column);

    void draw();
    void takePlayable();
    // Drawn cards (present, below drawnEnd), as a mask of pileOrder.
    std::uint32_t drawnMask() const { return pileMask & ((std::uint32_t{1} << drawnEnd) - 1); }

    std::array<Column, COLUMNS> columns{};
    std::array<ColumnCode, COLUMNS> codes{};
    std::array<SolverCard, FOUNDATIONS> foundations{};
    // Cards on the foundations by suit.
    std::array<std::uint8_t, FOUNDATIONS> heights{};
    // The pile's cards in the order of the stock as if turned over now; pileMask says which remain.
    std::array<SolverCard, MAX_PILE> pileOrder{};
    std::uint32_t pileMask = 0;
    // One past the newest drawn card, 0 when none is drawn: cards from here on are the stock.
    std::uint8_t drawnEnd = 0;
    // Drawn cards within reach.
    std::uint8_t fan = 0;
    PileRule rule;
};

} // namespace Quorvel::Controller
