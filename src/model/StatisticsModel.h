#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Quorvel::Model {

// Stored form of the player's statistics.
struct StatisticsModel {
    std::int32_t GamesPlayed = 0;
    std::int32_t GamesWon = 0;
    std::int32_t CurrentStreak = 0;
    std::int32_t BestStreak = 0;
    // None until a win with a known time (or move count) was recorded.
    std::optional<std::int32_t> FastestWinMilliseconds;
    std::optional<std::int32_t> FewestWinMoves;
    // The latest games, oldest first, true for a win.
    std::vector<bool> RecentGames;

    bool operator==(const StatisticsModel&) const = default;
};

} // namespace Quorvel::Model
