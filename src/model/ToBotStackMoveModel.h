#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "model/BotStackModel.h"
#include "model/PlayerMoveModel.h"

namespace Quorvel::Model {

// A card or a run moved to a tableau column, deepest card first.
struct ToBotStackMoveModel : PlayerMoveModel {
    std::unique_ptr<CardStackModel> Origin;
    std::unique_ptr<BotStackModel> Destination;
    std::vector<CardModel> CardsToMove;
    std::optional<CardModel> RevealedCard;

    ToBotStackMoveModel() : PlayerMoveModel(PlayerMoveKind::ToBotStack) {
        Type = PlayerMoveType::ToBotStackMove;
    }

    bool Equals(const PlayerMoveModel* playerMoveModel) const override;
    const char* KindName() const override { return "ToBotStackMoveModel"; }
};

} // namespace Quorvel::Model
