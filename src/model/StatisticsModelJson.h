#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/StatisticsModel.h"

namespace Quorvel::Model {

// The JSON text of the statistics (docs/save-format.md describes it).
class StatisticsModelJson {
public:
    static constexpr std::size_t MAX_TEXT_BYTES = 64u * 1024u;

    // One line, no indentation.
    static std::string Write(const StatisticsModel& model);
    // The record, or nothing (with a warning line) when the text is not a JSON object. Read member
    // by member: a missing member keeps its default, a mistyped or out-of-range one keeps it too,
    // with one warning naming the members, and the others are read. Never throws.
    static std::optional<StatisticsModel> Read(std::string_view text);
};

} // namespace Quorvel::Model
