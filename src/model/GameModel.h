#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "model/CardStackModel.h"
#include "model/DeckModel.h"
#include "model/PlayerMoveModel.h"
#include "model/RuleSetModel.h"

namespace Quorvel::Model {

// The saved game: every stack in the game's order, the deck, and the moves kept for undo.
// An element of CardStacks or PlayerMoves is null when the text held a record of an unknown kind.
struct GameModel {
    Model::RuleSetType RuleSetType = Model::RuleSetType::Classic3Draw;
    std::vector<std::unique_ptr<CardStackModel>> CardStacks;
    std::optional<DeckModel> Deck;
    std::vector<std::unique_ptr<PlayerMoveModel>> PlayerMoves;
    std::int32_t HandicapLevel = 0;
    // The game was won and its celebration has not chosen its animation yet: a start that
    // restores the game celebrates it then.
    bool CelebrationOwed = false;
    // Milliseconds of play from the first move to the last one; absent in a text written before
    // it was kept (the time of that game is unknown).
    std::optional<std::int32_t> PlayMilliseconds;

    bool Equals(const GameModel& gameModel) const;
};

} // namespace Quorvel::Model
