/*
 * Holds a board in compact form for the search: it is read once from a live game, and moves are
 * then listed, checked and played on this copy alone. FoundationTakes and ColumnTakes hold the
 * placing rules that LegalMoves and IsLegal share; Apply checks nothing, so its move must already
 * be known to be legal. The pile keeps its order throughout, and a mask of the cards left, the end
 * of the drawn part and the fan size tell its state. Each change to a column is followed by
 * recode, so that Key only has to join ready codes.
 */
#include "controller/solver/SolverPosition.h"

#include <algorithm>
#include <bit>

#include "controller/Game.h"

namespace Quorvel::Controller {
namespace {

constexpr int KING = 13;

// Ranks run from 1 for the Ace to 13 for the King. The Ace is mapped by itself because the other
// values follow from their enum number plus 2, so that number 0 is a Two.
SolverCard fromCard(const Card* card) {
    int value = static_cast<int>(card->CardValue());
    int rank = card->CardValue() == Quorvel::Model::CardValue::Ace ? 1 : value + 2;
    return MakeCard(rank, static_cast<int>(card->CardColor()));
}

// The index 0-51 of a card.
int cardIndex(SolverCard card) {
    return Suit(card) * KING + Rank(card) - 1;
}

// Appends bits to the three words of a key, low bits first.
class KeyWriter {
public:
    // `value` must have no bits beyond `width`, or they would run into the next field. With 60
    // bits used, a field of 9 puts its low 4 bits at the top of one word and the other 5, shifted
    // down by 4, into the next. That branch needs a shift above 0, so for widths up to 64 the
    // right shift stays below 64.
    void Put(std::uint64_t value, int width) {
        int word = used / 64;
        int shift = used % 64;
        key.Words[static_cast<std::size_t>(word)] |= value << shift;
        if (shift + width > 64) {
            key.Words[static_cast<std::size_t>(word + 1)] |= value >> (64 - shift);
        }
        used += width;
    }
    SolverKey Key() const { return key; }

private:
    SolverKey key;
    int used = 0;
};

} // namespace

// A fan size of 0 stands for no limit, which is why a real size is clamped to at least 1. Without
// a pile the default rule is kept.
PileRule PileRule::Of(const Game& game) {
    PileRule rule;
    if (const Controller::DrawStack* pile = game.DrawStack()) {
        rule.DrawCount = static_cast<std::uint8_t>(std::clamp<std::int32_t>(pile->CardsPerDraw, 1, 7));
        // A fan that fills again from under it leaves every drawn card within reach in turn.
        rule.FanSize =
            pile->RefillsFan
                ? std::uint8_t{0}
                : static_cast<std::uint8_t>(std::clamp<std::int32_t>(pile->NumberOfDrawnCard, 1, 7));
    }
    return rule;
}

std::optional<SolverPosition> SolverPosition::FromGame(const Game& game) {
    if (!game.IsPlayable()) {
        return std::nullopt;
    }
    SolverPosition position;
    position.rule = PileRule::Of(game);
    for (int i = 0; i < COLUMNS; ++i) {
        const std::vector<Card*>& cards = game.BotStacks()[static_cast<std::size_t>(i)]->Cards();
        if (cards.size() > MAX_COLUMN) {
            return std::nullopt;
        }
        Column& column = position.columns[static_cast<std::size_t>(i)];
        column.Count = static_cast<std::uint8_t>(cards.size());
        for (std::size_t k = 0; k < cards.size(); ++k) {
            column.Cards[k] = fromCard(cards[k]);
            // Counts only the unbroken face-down cards from the bottom up, as `Down` is also the
            // index of the first face-up card.
            if (cards[k]->IsFaceDown() && column.Down == k) {
                ++column.Down;
            }
        }
    }
    // The codes are derived from the cards and from `Down`, so both must be complete first.
    for (int i = 0; i < COLUMNS; ++i) {
        position.recode(i);
    }
    for (int i = 0; i < FOUNDATIONS; ++i) {
        const Card* top = game.AceStacks()[static_cast<std::size_t>(i)]->BotCard();
        position.foundations[static_cast<std::size_t>(i)] = top != nullptr ? fromCard(top) : SolverCard{0};
        // `foundations` goes by place on the board, `heights` by suit; Apply has to keep the two
        // in step.
        if (top != nullptr) {
            position.heights[static_cast<std::size_t>(Suit(fromCard(top)))] =
                static_cast<std::uint8_t>(Rank(fromCard(top)));
        }
    }
    const Controller::DrawStack& pile = *game.DrawStack();
    std::vector<const Card*> order(pile.CardsPlayed().begin(), pile.CardsPlayed().end());
    // The drawn cards go in reversed, which puts the first of them, the one to be played, last in
    // the drawn part. With 3 played and 2 drawn cards `drawnEnd` is 5, and the playable card is at
    // index 4.
    order.insert(order.end(), pile.DrawnCards().rbegin(), pile.DrawnCards().rend());
    order.insert(order.end(), pile.CardsToBePlayed().begin(), pile.CardsToBePlayed().end());
    if (order.size() > MAX_PILE) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        position.pileOrder[k] = fromCard(order[k]);
    }
    // One bit for each card still in the pile, its place in `pileOrder` being the bit number: 3
    // cards give 7, an empty pile 0.
    position.pileMask = static_cast<std::uint32_t>((std::uint64_t{1} << order.size()) - 1);
    position.drawnEnd = static_cast<std::uint8_t>(pile.CardsPlayed().size() + pile.DrawnCards().size());
    position.fan =
        static_cast<std::uint8_t>(std::min<std::size_t>(pile.DrawnCards().size(), position.rule.FanSize));
    return position;
}

// Gives 0 when there is no card to play. Under a limited fan, an empty fan blocks the pile until
// the next draw even if older drawn cards remain; without a limit `fan` stays 0 and is not asked.
SolverCard SolverPosition::Playable() const {
    if (drawnEnd == 0 || (rule.FanSize > 0 && fan == 0)) {
        return 0;
    }
    return pileOrder[drawnEnd - 1u];
}

// An empty foundation takes an Ace of any suit, so LegalMoves may offer the same Ace several empty
// places.
bool SolverPosition::FoundationTakes(int foundation, SolverCard card) const {
    SolverCard top = foundations[static_cast<std::size_t>(foundation)];
    if (top == 0) {
        return Rank(card) == 1;
    }
    return Suit(top) == Suit(card) && Rank(card) == Rank(top) + 1;
}

bool SolverPosition::ColumnTakes(int column, SolverCard card) const {
    const Column& target = columns[static_cast<std::size_t>(column)];
    if (target.Count == 0) {
        return Rank(card) == KING;
    }
    // A column whose top card is still face down takes nothing, whatever that card is.
    if (target.Down == target.Count) {
        return false;
    }
    SolverCard top = target.Top();
    return IsRed(top) != IsRed(card) && Rank(card) + 1 == Rank(top);
}

// Gives the deepest card taken, the one that has to fit the destination, or 0 if the move has
// none. In a column of 7 cards with 3 face down, a count of 2 means index 5, and a count of 5 is
// refused because only 4 are face up.
SolverCard SolverPosition::MovingCard(const SolverMove& move) const {
    if (IsColumn(move.From)) {
        const Column& column = columns[static_cast<std::size_t>(ColumnIndex(move.From))];
        return move.Count >= 1 && move.Count <= column.Count - column.Down
                   ? column.Cards[column.Count - move.Count]
                   : SolverCard{0};
    }
    if (IsFoundation(move.From)) {
        return foundations[static_cast<std::size_t>(FoundationIndex(move.From))];
    }
    return move.IsDraw() ? SolverCard{0} : Playable();
}

// The draw always comes first, even for an empty pile, where it changes nothing. Between any two
// columns at most one run is offered, since the target's top card fixes which card can land there.
void SolverPosition::LegalMoves(std::vector<SolverMove>& out) const {
    out.clear();
    out.push_back(SolverMove::Draw());
    auto toStacks = [&](std::uint8_t from, SolverCard card, std::uint8_t count, bool foundations) {
        if (foundations) {
            for (int f = 0; f < FOUNDATIONS; ++f) {
                if (FoundationTakes(f, card)) {
                    out.push_back({from, FoundationStack(f), 1});
                }
            }
        }
        for (int c = 0; c < COLUMNS; ++c) {
            if (ColumnStack(c) != from && ColumnTakes(c, card)) {
                out.push_back({from, ColumnStack(c), count});
            }
        }
    };
    for (int c = 0; c < COLUMNS; ++c) {
        const Column& column = columns[static_cast<std::size_t>(c)];
        if (column.Count == 0) {
            continue;
        }
        SolverCard top = column.Top();
        for (int f = 0; f < FOUNDATIONS; ++f) {
            if (FoundationTakes(f, top)) {
                out.push_back({ColumnStack(c), FoundationStack(f), 1});
            }
        }
        // The face-up run descends one rank a card, so the one card of it that could go onto a
        // column's top lies at a known depth.
        int topRank = Rank(top);
        // With 6 cards, 2 of them face down, and a Five on top, the run starts at rank 5 + 6 - 1 -
        // 2 = 8. A target showing an Eight wants a Seven, which lies at index 6 - 1 - (7 - 5) = 3,
        // so 3 cards move. ColumnTakes still has to check the colour.
        int baseRank = topRank + column.Count - 1 - column.Down;
        for (int d = 0; d < COLUMNS; ++d) {
            const Column& target = columns[static_cast<std::size_t>(d)];
            if (d == c || (target.Count > 0 && target.Down == target.Count)) {
                continue;
            }
            int wanted = target.Count == 0 ? KING : Rank(target.Top()) - 1;
            if (wanted < topRank || wanted > baseRank) {
                continue;
            }
            int k = column.Count - 1 - (wanted - topRank);
            if (ColumnTakes(d, column.Cards[static_cast<std::size_t>(k)])) {
                out.push_back({ColumnStack(c), ColumnStack(d), static_cast<std::uint8_t>(column.Count - k)});
            }
        }
    }
    if (SolverCard card = Playable()) {
        toStacks(PILE, card, 1, true);
    }
    for (int f = 0; f < FOUNDATIONS; ++f) {
        SolverCard top = foundations[static_cast<std::size_t>(f)];
        // An Ace stays on its foundation although a Two of the other colour would take it; IsLegal
        // holds to the same rule.
        if (top != 0 && Rank(top) > 1) {
            toStacks(FoundationStack(f), top, 1, false);
        }
    }
}

bool SolverPosition::IsLegal(const SolverMove& move) const {
    if (move.IsDraw()) {
        return true;
    }
    SolverCard card = MovingCard(move);
    // A zero card covers an empty foundation, a pile with nothing to play and a count larger than
    // the column's face-up part.
    if (card == 0 || move.From == move.To || (IsFoundation(move.From) && Rank(card) == 1)) {
        return false;
    }
    if (IsFoundation(move.To)) {
        return move.Count == 1 && !IsFoundation(move.From) && FoundationTakes(FoundationIndex(move.To), card);
    }
    return IsColumn(move.To) && (move.Count == 1 || IsColumn(move.From)) &&
           ColumnTakes(ColumnIndex(move.To), card);
}

void SolverPosition::draw() {
    if (pileMask == 0) {
        return;
    }
    // The stock is every remaining card from `drawnEnd` on. When it is empty, the pile is turned
    // over and the first cards are drawn within the same move, so turning over is not a move of
    // its own.
    std::uint32_t stock = pileMask & ~((std::uint32_t{1} << drawnEnd) - 1);
    if (stock == 0) {
        drawnEnd = 0;
        fan = 0;
        stock = pileMask;
    }
    int taken = 0;
    // Takes the lowest set bit each time, passing over gaps left by played cards. If bits 2, 4 and
    // 5 are in stock and two cards are drawn, `drawnEnd` goes to 3 and then 5, and bit 5 stays. A
    // short stock gives fewer cards.
    for (; taken < rule.DrawCount && stock != 0; ++taken) {
        drawnEnd = static_cast<std::uint8_t>(std::countr_zero(stock) + 1);
        stock &= stock - 1;
    }
    // Cards left in the fan count towards its size: 1 left and 3 drawn with a size of 3 gives 3,
    // and the oldest slips under the fan.
    fan = rule.FanSize == 0 ? 0 : static_cast<std::uint8_t>(std::min(fan + taken, int{rule.FanSize}));
}

// Needs a playable card, since `drawnEnd` must be above 0 for the shift. The card's bit is cleared
// first, so that the search for the highest drawn bit finds the one beneath: with bits 0, 1 and 4
// drawn, taking 4 leaves 3 in the mask and `drawnEnd` becomes 32 - 30 = 2.
void SolverPosition::takePlayable() {
    pileMask &= ~(std::uint32_t{1} << (drawnEnd - 1u));
    std::uint32_t drawn = drawnMask();
    drawnEnd = drawn == 0 ? 0 : static_cast<std::uint8_t>(32 - std::countl_zero(drawn));
    if (fan > 0) {
        --fan;
    }
}

void SolverPosition::Apply(const SolverMove& move) {
    if (move.IsDraw()) {
        draw();
        return;
    }
    std::array<SolverCard, MAX_COLUMN> moving{};
    std::uint8_t count = move.Count;
    if (IsColumn(move.From)) {
        Column& origin = columns[static_cast<std::size_t>(ColumnIndex(move.From))];
        origin.Count = static_cast<std::uint8_t>(origin.Count - count);
        std::copy_n(origin.Cards.begin() + origin.Count, count, moving.begin());
        // Once the face-up cards are gone the next card turns up as part of the same move: 4 cards
        // with 3 face down become 3 with 2 face down. It must happen before recode, which stores
        // `Down`.
        if (origin.Count == origin.Down && origin.Down > 0) {
            --origin.Down;
        }
        recode(ColumnIndex(move.From));
    } else if (IsFoundation(move.From)) {
        SolverCard& top = foundations[static_cast<std::size_t>(FoundationIndex(move.From))];
        moving[0] = top;
        // The height is lowered while `top` still names the suit; after an Ace `top` becomes 0.
        // Only the top card is stored, so the one beneath is worked out as the same suit one rank
        // lower.
        --heights[static_cast<std::size_t>(Suit(top))];
        top = Rank(top) > 1 ? static_cast<SolverCard>(top - 1) : SolverCard{0};
        count = 1;
    } else {
        // The card has to be read before takePlayable moves `drawnEnd` to the one beneath.
        moving[0] = Playable();
        takePlayable();
        count = 1;
    }
    if (IsFoundation(move.To)) {
        foundations[static_cast<std::size_t>(FoundationIndex(move.To))] = moving[0];
        heights[static_cast<std::size_t>(Suit(moving[0]))] = static_cast<std::uint8_t>(Rank(moving[0]));
    } else {
        Column& destination = columns[static_cast<std::size_t>(ColumnIndex(move.To))];
        std::copy_n(moving.begin(), count, destination.Cards.begin() + destination.Count);
        destination.Count = static_cast<std::uint8_t>(destination.Count + count);
        recode(ColumnIndex(move.To));
    }
}

// The low 3 bits hold the number of face-down cards, the next 6 the lowest face-up card, and the
// rest the run on it. An empty column uses 63, which no card index reaches. On a Nine the run gets
// 9 bits, enough for the marker and the 8 cards that can follow; since the base tells the width,
// codes joined end to end stay distinct.
void SolverPosition::recode(int index) {
    const Column& column = columns[static_cast<std::size_t>(index)];
    ColumnCode& code = codes[static_cast<std::size_t>(index)];
    code.Value = column.Down;
    code.Width = 3 + 6;
    if (column.Count == 0) {
        code.Value |= 63u << 3;
        return;
    }
    SolverCard base = column.Cards[column.Down];
    code.Value |= static_cast<std::uint32_t>(cardIndex(base)) << 3;
    // The run on the base alternates colours and descends, so each card is one suit bit; a leading
    // 1 marks its length, in as many bits as the base's rank.
    std::uint32_t run = 1;
    for (int k = column.Down + 1; k < column.Count; ++k) {
        run = run << 1 | static_cast<std::uint32_t>(Suit(column.Cards[static_cast<std::size_t>(k)]) & 1);
    }
    code.Value |= run << code.Width;
    code.Width = static_cast<std::uint8_t>(code.Width + Rank(base));
}

bool SolverPosition::IsWon() const {
    return std::all_of(foundations.begin(), foundations.end(),
                       [](SolverCard top) { return Rank(top) == KING; });
}

// Compares the pile by its lists of cards and not by mask and index, because the same pile can be
// numbered differently: a position read afresh from a game has no gaps where played cards were,
// one reached through Apply does.
bool SolverPosition::SameBoard(const SolverPosition& other) const {
    for (std::size_t i = 0; i < COLUMNS; ++i) {
        const Column& a = columns[i];
        const Column& b = other.columns[i];
        if (a.Count != b.Count || a.Down != b.Down ||
            !std::equal(a.Cards.begin(), a.Cards.begin() + a.Count, b.Cards.begin())) {
            return false;
        }
    }
    auto drawnCount = [](const SolverPosition& p) { return std::popcount(p.drawnMask()); };
    return foundations == other.foundations && fan == other.fan && rule.DrawCount == other.rule.DrawCount &&
           rule.FanSize == other.rule.FanSize && drawnCount(*this) == drawnCount(other) &&
           Stock() == other.Stock() && Fan() == other.Fan() && UnderFan() == other.UnderFan();
}

bool SolverPosition::AllFaceUp() const {
    return std::all_of(columns.begin(), columns.end(), [](const Column& column) { return column.Down == 0; });
}

// Columns without face-down cards are interchangeable, so their codes are sorted; the others keep
// their place, which together with `Down` tells their hidden cards. Foundations are left out
// because they hold whatever is in neither columns nor pile. Keys therefore compare only positions
// from the same deal. Seven different base cards need at most 63 + 4 * 13 + 3 * 12 = 151 bits, and
// the 33 after them make 184 of the 192.
SolverKey SolverPosition::Key(bool pileState) const {
    std::array<ColumnCode, COLUMNS> open{};
    std::size_t openCount = 0;
    for (std::size_t i = 0; i < COLUMNS; ++i) {
        if (columns[i].Down == 0) {
            // Kept sorted as it fills.
            std::size_t at = openCount++;
            for (; at > 0 && codes[i] < open[at - 1]; --at) {
                open[at] = open[at - 1];
            }
            open[at] = codes[i];
        }
    }
    KeyWriter writer;
    std::size_t nextOpen = 0;
    for (std::size_t i = 0; i < COLUMNS; ++i) {
        const ColumnCode& code = columns[i].Down == 0 ? open[nextOpen++] : codes[i];
        writer.Put(code.Value, code.Width);
    }
    writer.Put(pileMask, 24);
    // Without the draw state zeros of the same width are written, so boards that differ only in
    // what has been drawn get equal keys.
    writer.Put(pileState ? drawnEnd : 0u, 5);
    writer.Put(pileState ? fan : 0u, 3);
    // Never all zero, so that a table can mark its free slots with zero.
    writer.Put(1, 1);
    return writer.Key();
}

// Lists the cards in the order they will be drawn.
std::vector<SolverCard> SolverPosition::Stock() const {
    std::vector<SolverCard> cards;
    for (int k = drawnEnd; k < MAX_PILE; ++k) {
        if (pileMask >> k & 1) {
            cards.push_back(pileOrder[static_cast<std::size_t>(k)]);
        }
    }
    return cards;
}

// Starts at the playable card and goes back to older ones; without a fan limit it lists every
// drawn card.
std::vector<SolverCard> SolverPosition::Fan() const {
    std::vector<SolverCard> cards;
    for (int k = drawnEnd - 1; k >= 0 && (rule.FanSize == 0 || cards.size() < fan); --k) {
        if (pileMask >> k & 1) {
            cards.push_back(pileOrder[static_cast<std::size_t>(k)]);
        }
    }
    return cards;
}

std::vector<SolverCard> SolverPosition::UnderFan() const {
    std::vector<SolverCard> cards;
    // Without a limit nothing lies under the fan, so the skip is large enough to pass over the
    // whole pile.
    std::size_t skip = rule.FanSize == 0 ? MAX_PILE : fan;
    for (int k = drawnEnd - 1; k >= 0; --k) {
        if (pileMask >> k & 1) {
            if (skip > 0) {
                --skip;
            } else {
                // The walk goes from newer to older cards, so inserting at the front puts the
                // oldest first.
                cards.insert(cards.begin(), pileOrder[static_cast<std::size_t>(k)]);
            }
        }
    }
    return cards;
}

} // namespace Quorvel::Controller
