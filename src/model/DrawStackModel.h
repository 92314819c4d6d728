#pragma once

#include "model/CardStackModel.h"

namespace Quorvel::Model {

// Saved form of the draw pile: all its cards, then its fan (playable card first), the cards under
// the fan and the stock (next card first).
struct DrawStackModel : CardStackModel {
    std::vector<CardModel> DrawnCards;
    std::vector<CardModel> CardsPlayed;
    std::vector<CardModel> CardsToBePlayed;

    DrawStackModel() = default;

    bool Equals(const CardStackModel* cardStackModel) const override;
    std::unique_ptr<CardStackModel> Clone() const override;
    const char* KindName() const override { return "DrawStackModel"; }

protected:
    DrawStackModel(const DrawStackModel&) = default;
};

} // namespace Quorvel::Model
