#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/RuleSetModel.h"

namespace Quorvel::Model {

// Stored form of the player profile.
struct PlayerProfileModel {
    std::int32_t CurrentHandicapLevel = 3;
    bool PlayRandomAnimations = true;
    std::int32_t SelectedAnimation = -1;
    bool UseAutoWin = true;
    float SoundVolume = 1.0f;
    std::vector<std::int32_t> UnlockedAnimationsIndex;
    // Options added later; a profile written before them reads as their defaults.
    bool FourColourSuits = false;
    // Set once the player has chosen; until then the system's wish holds.
    std::optional<bool> ReduceMotion;
    bool WinnableDeals = false;
    // The rule the next deal is played with; a game keeps the rule it was dealt with.
    RuleSetType NextDealRule = RuleSetType::Classic3Draw;

    bool operator==(const PlayerProfileModel&) const = default;
};

} // namespace Quorvel::Model
