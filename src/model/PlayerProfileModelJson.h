#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/PlayerProfileModel.h"

namespace Quorvel::Model {

// The JSON text of the player profile (docs/save-format.md describes it).
class PlayerProfileModelJson {
public:
    static constexpr std::size_t MAX_TEXT_BYTES = 1024u * 1024u;

    // One line, no indentation; nothing when the record cannot be written as JSON (a volume that
    // is not a finite number).
    static std::optional<std::string> Write(const PlayerProfileModel& model);
    // The record, or nothing (with a warning line) when the text is not a JSON object. Members
    // that are missing keep their defaults; one that is mistyped or out of range keeps its default
    // too, with a warning naming it, and the others are read (an integer may be written as 2.0).
    // Never throws.
    static std::optional<PlayerProfileModel> Read(std::string_view text);
    // What can still be read of a text that Read refuses as a whole (a number no JSON reader
    // takes, such as NaN or 1e999, or a text cut short): every member of the top-level object
    // whose value reads on its own is read as Read reads it, an array keeps its elements that
    // read, and everything else keeps its default. Never throws.
    static PlayerProfileModel Salvage(std::string_view text);
};

} // namespace Quorvel::Model
