#pragma once

#include "model/PlayerMoveModel.h"

namespace Quorvel::Model {

struct DrawMoveModel : PlayerMoveModel {
    DrawMoveModel() = default;
    const char* KindName() const override { return "DrawMoveModel"; }
};

} // namespace Quorvel::Model
