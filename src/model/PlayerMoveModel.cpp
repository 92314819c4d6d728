/*
 * Two moves are equal here when their Type matches; a null argument compares unequal.
 */
#include "model/PlayerMoveModel.h"

namespace Quorvel::Model {

bool PlayerMoveModel::Equals(const PlayerMoveModel* playerMoveModel) const {
    return playerMoveModel != nullptr && Type == playerMoveModel->Type;
}

} // namespace Quorvel::Model
