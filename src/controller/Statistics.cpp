/*
 * Keeps running totals, streaks, best results and a short list of recent outcomes for finished
 * games. A win or loss updates its own figures and then goes through remember, which alone counts
 * the game as played and drops the oldest outcome from an overfull list.
 */
#include "controller/Statistics.h"

#include <algorithm>

namespace Quorvel::Controller {
namespace {

// Counts stop at their largest value instead of wrapping.
void bump(std::int32_t& counter) {
    if (counter < INT32_MAX) {
        ++counter;
    }
}

} // namespace

Statistics::Statistics(const Quorvel::Model::StatisticsModel& model) : record(model) {
    // A damaged record is brought back into its own bounds rather than shown as nonsense.
    record.GamesWon = std::min(record.GamesWon, record.GamesPlayed);
    // Order matters, as each bound uses the value corrected just before: 5 played, 9 won and a
    // streak of 7 become 5, 5 and 5.
    record.CurrentStreak = std::min(record.CurrentStreak, record.GamesWon);
    record.BestStreak =
        std::clamp(record.BestStreak, record.CurrentStreak, std::max(record.CurrentStreak, record.GamesWon));
    if (record.RecentGames.size() > RECENT_GAMES) {
        record.RecentGames.erase(record.RecentGames.begin(),
                                 record.RecentGames.end() - static_cast<std::ptrdiff_t>(RECENT_GAMES));
    }
}

void Statistics::RecordWin(std::optional<std::int32_t> playMilliseconds, std::int32_t moves) {
    bump(record.GamesWon);
    bump(record.CurrentStreak);
    record.BestStreak = std::max(record.BestStreak, record.CurrentStreak);
    if (playMilliseconds) {
        // With no earlier record, value_or supplies this win's own time, which then becomes the
        // record.
        record.FastestWinMilliseconds =
            std::min(record.FastestWinMilliseconds.value_or(*playMilliseconds), *playMilliseconds);
    }
    record.FewestWinMoves = std::min(record.FewestWinMoves.value_or(moves), moves);
    remember(true);
}

void Statistics::RecordLoss() {
    record.CurrentStreak = 0;
    remember(false);
}

void Statistics::remember(bool won) {
    bump(record.GamesPlayed);
    record.RecentGames.push_back(won);
    if (record.RecentGames.size() > RECENT_GAMES) {
        record.RecentGames.erase(record.RecentGames.begin());
    }
}

double Statistics::WinRate() const {
    return record.GamesPlayed > 0 ? static_cast<double>(record.GamesWon) / record.GamesPlayed : 0.0;
}

std::vector<double> Statistics::RecentWinRates() const {
    std::vector<double> rates;
    rates.reserve(record.RecentGames.size());
    int won = 0;
    for (std::size_t i = 0; i < record.RecentGames.size(); ++i) {
        // Each entry is the rate up to that game, within the remembered ones only: win, loss, win
        // gives 1, 0.5 and about 0.67.
        won += record.RecentGames[i] ? 1 : 0;
        rates.push_back(static_cast<double>(won) / static_cast<double>(i + 1));
    }
    return rates;
}

} // namespace Quorvel::Controller
