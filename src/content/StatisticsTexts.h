#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Quorvel::Controller {
class Statistics;
}

namespace Content {

// The words and figures the statistics panel and the win popup show.
class StatisticsTexts {
public:
    // "0:42", "12:05", "1:02:09"; a dash when the time is unknown.
    static std::string Duration(std::optional<std::int32_t> milliseconds);
    // "67 %"; a dash before any game.
    static std::string WinRate(const Quorvel::Controller::Statistics& statistics);
    // The win popup's line: "Time 3:42 · 87 moves · Streak 2" (the time left out when unknown).
    static std::string WinLine(std::optional<std::int32_t> milliseconds, std::size_t moves,
                               std::int32_t streak);
};

} // namespace Content
