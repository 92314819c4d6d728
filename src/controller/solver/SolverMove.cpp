/*
 * Converts moves to their short text form and back. Stacks are written counting from 1 and stored
 * as the solver's numbers, and a count appears only for runs of two or more. Parse checks the form
 * and which kinds of stack may exchange cards; whether a move is legal depends on a board, which
 * it does not see.
 */
#include "controller/solver/SolverMove.h"

#include <charconv>

namespace Quorvel::Controller {
namespace {

std::string stackName(std::uint8_t stack) {
    if (IsFoundation(stack)) {
        return "f" + std::to_string(FoundationIndex(stack) + 1);
    }
    if (IsColumn(stack)) {
        return "c" + std::to_string(ColumnIndex(stack) + 1);
    }
    return "pile";
}

std::optional<std::uint8_t> parseStack(std::string_view text) {
    if (text == "pile") {
        return PILE;
    }
    if (text.size() != 2 || (text[0] != 'f' && text[0] != 'c')) {
        return std::nullopt;
    }
    // A character that is not a digit gives a number outside 1 to 9, so the range checks below
    // reject it too.
    int number = text[1] - '0';
    if (text[0] == 'f' && number >= 1 && number <= 4) {
        return FoundationStack(number - 1);
    }
    if (text[0] == 'c' && number >= 1 && number <= 7) {
        return ColumnStack(number - 1);
    }
    return std::nullopt;
}

} // namespace

std::string SolverMove::ToString() const {
    if (IsDraw()) {
        return "draw";
    }
    std::string text = stackName(From);
    if (Count > 1) {
        text += ":" + std::to_string(Count);
    }
    return text + ">" + stackName(To);
}

std::optional<SolverMove> SolverMove::Parse(std::string_view text) {
    if (text == "draw") {
        return Draw();
    }
    std::size_t arrow = text.find('>');
    if (arrow == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view from = text.substr(0, arrow);
    std::optional<std::uint8_t> to = parseStack(text.substr(arrow + 1));
    int count = 1;
    // For "c4:3>c6" the part before the arrow is "c4:3", which splits into the count 3 and the
    // stack "c4". The digits must be used up to the end, and a written count of 1 is refused, as
    // ToString never writes one.
    if (std::size_t colon = from.find(':'); colon != std::string_view::npos) {
        std::string_view digits = from.substr(colon + 1);
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (error != std::errc() || end != digits.data() + digits.size() || count < 2 || count > 13) {
            return std::nullopt;
        }
        from = from.substr(0, colon);
    }
    std::optional<std::uint8_t> origin = parseStack(from);
    // Nothing goes onto the pile or from one foundation to another, and only a move between
    // columns can carry more than one card.
    if (!origin || !to || *origin == *to || (!IsFoundation(*to) && !IsColumn(*to)) ||
        (IsFoundation(*origin) && IsFoundation(*to)) ||
        (count > 1 && (!IsColumn(*origin) || !IsColumn(*to)))) {
        return std::nullopt;
    }
    return SolverMove{*origin, *to, static_cast<std::uint8_t>(count)};
}

std::string ToString(const std::vector<SolverMove>& moves) {
    std::string text;
    for (const SolverMove& move : moves) {
        if (!text.empty()) {
            text += ' ';
        }
        text += move.ToString();
    }
    return text;
}

} // namespace Quorvel::Controller
