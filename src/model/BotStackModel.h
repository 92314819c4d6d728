#pragma once

#include "model/CardStackModel.h"

namespace Quorvel::Model {

// Saved form of a tableau column; the face-up cards are listed again in VisibleCards.
struct BotStackModel : CardStackModel {
    std::vector<CardModel> VisibleCards;

    BotStackModel() = default;

    bool Equals(const CardStackModel* cardStackModel) const override;
    std::unique_ptr<CardStackModel> Clone() const override;
    const char* KindName() const override { return "BotStackModel"; }

protected:
    BotStackModel(const BotStackModel&) = default;
};

} // namespace Quorvel::Model
