#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Controller {

// The stacks of a board as the solver names them: the draw pile, the foundations f1-f4 and the
// columns c1-c7, left to right, numbered 0 (the pile), 1-4 and 5-11.
constexpr std::uint8_t PILE = 0;

constexpr bool IsFoundation(std::uint8_t stack) {
    return stack >= 1 && stack <= 4;
}
constexpr bool IsColumn(std::uint8_t stack) {
    return stack >= 5 && stack <= 11;
}
constexpr int FoundationIndex(std::uint8_t stack) {
    return stack - 1;
}
constexpr int ColumnIndex(std::uint8_t stack) {
    return stack - 5;
}
constexpr std::uint8_t FoundationStack(int index) {
    return static_cast<std::uint8_t>(1 + index);
}
constexpr std::uint8_t ColumnStack(int index) {
    return static_cast<std::uint8_t>(5 + index);
}

// One move of a solution: a draw, or `Count` cards from one stack to another.
struct SolverMove {
    std::uint8_t From = 0;
    std::uint8_t To = 0;
    std::uint8_t Count = 0;

    static SolverMove Draw() { return {}; }
    bool IsDraw() const { return From == 0 && To == 0; }
    bool operator==(const SolverMove&) const = default;

    // "draw", "c2>f1", "pile>c3", "c4:3>c6" (a count only for a run of two or more).
    std::string ToString() const;
    // The form above back; none for anything else.
    static std::optional<SolverMove> Parse(std::string_view text);
};

// The moves joined by single blanks.
std::string ToString(const std::vector<SolverMove>& moves);

} // namespace Quorvel::Controller
