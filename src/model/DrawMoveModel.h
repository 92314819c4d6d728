#pragma once

#include <cstdint>
#include <optional>

#include "model/PlayerMoveModel.h"

namespace Quorvel::Model {

struct DrawMoveModel : PlayerMoveModel {
    // What the draw did, so that its undo gives back exactly the pile it found: the pile was turned
    // over first, and how many cards the fan held before. Both absent in texts written before
    // draws kept this; such a draw is undone from the pile's lists alone.
    std::optional<bool> TurnedOver;
    std::optional<std::int32_t> DrawnCardsBefore;
    // How many cards the tap turned, kept only when more than one (a rule turning three a tap);
    // absent means one.
    std::optional<std::int32_t> CardsTurned;

    DrawMoveModel() : PlayerMoveModel(PlayerMoveKind::Draw) {}
    bool Equals(const PlayerMoveModel* playerMoveModel) const override;
    const char* KindName() const override { return "DrawMoveModel"; }
};

} // namespace Quorvel::Model
