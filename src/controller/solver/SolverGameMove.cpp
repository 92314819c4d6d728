/*
 * Ties the solver's numbered moves to a live game's stacks, and reads lines of such moves from
 * text. Locate turns both stack numbers into stacks through stackOf and gathers the cards to be
 * taken; ToPlayerMove starts from that result and picks the move class by the kind of destination.
 * Locate checks that the stacks and face-up cards exist, not that the destination would take them.
 */
#include "controller/solver/SolverGameMove.h"

#include "controller/DrawMove.h"
#include "controller/Game.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"

namespace Quorvel::Controller {
namespace {

CardStack* stackOf(const Game& game, std::uint8_t stack) {
    if (IsFoundation(stack)) {
        auto index = static_cast<std::size_t>(FoundationIndex(stack));
        return index < game.AceStacks().size() ? game.AceStacks()[index] : nullptr;
    }
    if (IsColumn(stack)) {
        auto index = static_cast<std::size_t>(ColumnIndex(stack));
        return index < game.BotStacks().size() ? game.BotStacks()[index] : nullptr;
    }
    return game.DrawStack();
}

} // namespace

std::optional<SolverGameMove> Locate(const Game& game, const SolverMove& move) {
    SolverGameMove located;
    located.Origin = stackOf(game, move.From);
    if (located.Origin == nullptr) {
        return std::nullopt;
    }
    // A draw takes no cards, so it has to leave here: the check for an empty card list further
    // down would reject it.
    if (move.IsDraw()) {
        located.Destination = located.Origin;
        return located;
    }
    located.Destination = stackOf(game, move.To);
    if (located.Destination == nullptr) {
        return std::nullopt;
    }
    if (move.From == PILE) {
        if (Card* card = game.DrawStack()->CardAvailable()) {
            located.Cards.push_back(card);
        }
    } else {
        const std::vector<Card*>& cards = located.Origin->Cards();
        if (move.Count < 1 || move.Count > cards.size()) {
            return std::nullopt;
        }
        // The run is the end of the stack, deepest card first: 3 of 8 cards are those at indexes 5
        // to 7.
        located.Cards.assign(cards.end() - move.Count, cards.end());
    }
    // Empty here means the pile had no card to play. Testing only the deepest card is enough for a
    // run as long as face-down cards lie beneath face-up ones.
    if (located.Cards.empty() || located.Cards.front()->IsFaceDown()) {
        return std::nullopt;
    }
    return located;
}

std::unique_ptr<PlayerMove> ToPlayerMove(const Game& game, const SolverMove& move) {
    std::optional<SolverGameMove> located = Locate(game, move);
    if (!located) {
        return nullptr;
    }
    if (move.IsDraw()) {
        return std::make_unique<DrawMove>(game.DrawStack(), game.RuleSet());
    }
    if (IsFoundation(move.To)) {
        return std::make_unique<ToAceStackMove>(game.RuleSet(), located->Origin,
                                                static_cast<AceStack*>(located->Destination),
                                                located->Cards.front());
    }
    return std::make_unique<ToBotStackMove>(game.RuleSet(), located->Origin,
                                            static_cast<BotStack*>(located->Destination), located->Cards);
}

std::optional<std::vector<SolverMove>> ParseLine(std::string_view text) {
    std::vector<SolverMove> moves;
    std::size_t at = 0;
    // Repeated blanks are skipped, so blank or empty text gives an empty line of moves, while one
    // bad word rejects the whole text.
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        std::size_t end = text.find(' ', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::optional<SolverMove> move = SolverMove::Parse(text.substr(at, end - at));
        if (!move) {
            return std::nullopt;
        }
        moves.push_back(*move);
        at = end;
    }
    return moves;
}

} // namespace Quorvel::Controller
