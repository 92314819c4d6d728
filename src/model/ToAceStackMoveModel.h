#pragma once

#include <memory>
#include <optional>

#include "model/AceStackModel.h"
#include "model/PlayerMoveModel.h"

namespace Quorvel::Model {

// A card moved to a foundation. Origin and Destination describe the stacks as they stood when the
// game was saved (equal to the game's own stack records of that save).
struct ToAceStackMoveModel : PlayerMoveModel {
    std::unique_ptr<CardStackModel> Origin;
    std::unique_ptr<AceStackModel> Destination;
    std::optional<CardModel> Card;
    std::optional<CardModel> RevealedCard;

    ToAceStackMoveModel() : PlayerMoveModel(PlayerMoveKind::ToAceStack) {
        Type = PlayerMoveType::ToAceStackMove;
    }

    bool Equals(const PlayerMoveModel* playerMoveModel) const override;
    const char* KindName() const override { return "ToAceStackMoveModel"; }
};

// Both absent, or both present and equal by a's own comparison.
bool SameStack(const CardStackModel* a, const CardStackModel* b);

} // namespace Quorvel::Model
