/*
 * Formats figures as display text, with an en dash in place of a value that is not known.
 */
#include "content/StatisticsTexts.h"

#include <cmath>
#include <cstdio>

#include "controller/Statistics.h"

namespace Content {

std::string StatisticsTexts::Duration(std::optional<std::int32_t> milliseconds) {
    if (!milliseconds || *milliseconds < 0) {
        return "\u2013";
    }
    // Part seconds are dropped, not rounded: 59999 ms shows as 0:59, and 3729000 ms gives 3729 s,
    // shown as 1:02:09.
    const std::int32_t seconds = *milliseconds / 1000;
    char text[32];
    if (seconds >= 3600) {
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    } else {
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    }
    return text;
}

std::string StatisticsTexts::WinRate(const Quorvel::Controller::Statistics& statistics) {
    if (statistics.GamesPlayed() == 0) {
        return "\u2013";
    }
    // Rounds to the nearest whole percent, so two wins in three games read 67 %.
    return std::to_string(static_cast<int>(std::lround(statistics.WinRate() * 100.0))) + " %";
}

std::string StatisticsTexts::WinLine(std::optional<std::int32_t> milliseconds, std::size_t moves,
                                     std::int32_t streak) {
    // Only a missing time is left out; a negative one still gets its "Time" part, with the dash
    // from Duration.
    std::string line = milliseconds ? "Time " + Duration(milliseconds) + " \u00b7 " : std::string();
    line += std::to_string(moves) + (moves == 1 ? " move" : " moves");
    line += " \u00b7 Streak " + std::to_string(streak);
    return line;
}

} // namespace Content
