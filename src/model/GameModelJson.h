#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/GameModel.h"

namespace Quorvel::Model {

// The JSON text of a saved game (docs/save-format.md describes it).
class GameModelJson {
public:
    // Texts above this size are refused as unreadable: 300 kept moves make about 200 KB, so this
    // is thousands of moves, and it bounds what a hostile text can cost (a few values per byte).
    // The game bounds its kept history and never writes a longer text (Game::SaveGameModel).
    static constexpr std::size_t MAX_TEXT_BYTES = 4u * 1024u * 1024u;
    // A game has 12 stacks; a few extra records are tolerated (and skipped by the restore).
    static constexpr std::size_t MAX_STACK_RECORDS = 64;
    // No list of cards can be longer than the deck.
    static constexpr std::size_t MAX_CARDS_IN_LIST = 52;

    // One line, no indentation.
    static std::string Write(const GameModel& gameModel);
    // The record, or nothing (with a warning line) when the text is not a readable saved game.
    // Never throws.
    static std::optional<GameModel> Read(std::string_view text);
};

} // namespace Quorvel::Model
