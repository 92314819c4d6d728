#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/StatisticsModel.h"

namespace Quorvel::Controller {

// The player's record of finished games: how many were played and won, the winning streaks, the
// fastest and shortest win, and the latest games in order. A game is finished when it is won or
// abandoned with moves; the game manager records each one once and stores the record.
class Statistics {
public:
    static constexpr char PLAYER_PREF_STATISTICS[] = "PLAYER_PREF_STATISTICS";
    // How many of the latest games are remembered in order.
    static constexpr std::size_t RECENT_GAMES = 30;

    Statistics() = default;
    explicit Statistics(const Quorvel::Model::StatisticsModel& model);

    // A win of `moves` moves; its time when it is known.
    void RecordWin(std::optional<std::int32_t> playMilliseconds, std::int32_t moves);
    void RecordLoss();
    void Reset() { *this = Statistics(); }

    std::int32_t GamesPlayed() const { return record.GamesPlayed; }
    std::int32_t GamesWon() const { return record.GamesWon; }
    // Won over played, 0 before any game.
    double WinRate() const;
    std::int32_t CurrentStreak() const { return record.CurrentStreak; }
    std::int32_t BestStreak() const { return record.BestStreak; }
    std::optional<std::int32_t> FastestWinMilliseconds() const { return record.FastestWinMilliseconds; }
    std::optional<std::int32_t> FewestWinMoves() const { return record.FewestWinMoves; }
    // Oldest first, true for a win; at most RECENT_GAMES.
    const std::vector<bool>& RecentGames() const { return record.RecentGames; }
    // The win rate over the recent games up to and including each one, oldest first.
    std::vector<double> RecentWinRates() const;

    const Quorvel::Model::StatisticsModel& ToModel() const { return record; }

private:
    void remember(bool won);

    Quorvel::Model::StatisticsModel record;
};

} // namespace Quorvel::Controller
