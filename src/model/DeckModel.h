#pragma once

#include <cstdint>
#include <vector>

#include "model/CardModel.h"

namespace Quorvel::Model {

enum class DeckType : std::int32_t { Deck52 = 0, Deck36 = 1 };

// Saved form of a deck: its cards in dealt order. The seed is kept for information; a restore
// uses the stored order.
struct DeckModel {
    std::vector<CardModel> CardModels;
    DeckType Type;
    std::int32_t Seed;

    DeckModel(DeckType type, std::int32_t seed) : Type(type), Seed(seed) {}

    bool Equals(const DeckModel& deckModel) const;
};

} // namespace Quorvel::Model
