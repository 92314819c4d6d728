/*
 * Describes a rule set by its kind and the number of cards drawn.
 */
#pragma once

#include <cstdint>

namespace Quorvel::Model {

enum class RuleSetType : std::int32_t { Classic3Draw = 0 };

struct RuleSetModel {
    RuleSetType Type = RuleSetType::Classic3Draw;
    std::int32_t NumberOfDrawnCards = 3;
};

} // namespace Quorvel::Model
