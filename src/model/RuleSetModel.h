#pragma once

#include <cstdint>

namespace Quorvel::Model {

// The rule a game is played with; stored with the game. A value above the last one is a rule this
// program does not know: such a game is never played with another rule.
enum class RuleSetType : std::int32_t {
    // One card a tap onto a fan of three; cards pushed under the fan stay there until the turn-over.
    Classic3Draw = 0,
    // One card a tap; the fan fills again from the cards under it as its cards are played.
    ClassicDrawOne = 1,
    // Three cards a tap (fewer when the stock has fewer); the fan fills again likewise.
    DrawThree = 2,
};

constexpr bool IsKnownRuleSetType(RuleSetType type) {
    return type >= RuleSetType::Classic3Draw && type <= RuleSetType::DrawThree;
}

struct RuleSetModel {
    RuleSetType Type = RuleSetType::Classic3Draw;
    std::int32_t NumberOfDrawnCards = 3;
};

} // namespace Quorvel::Model
