/*
 * Compares a draw with another move; any other kind or a null pointer is unequal, and the shared
 * members go to the base comparison.
 */
#include "model/DrawMoveModel.h"

namespace Quorvel::Model {

bool DrawMoveModel::Equals(const PlayerMoveModel* playerMoveModel) const {
    const auto* other = dynamic_cast<const DrawMoveModel*>(playerMoveModel);
    return other != nullptr && TurnedOver == other->TurnedOver &&
           DrawnCardsBefore == other->DrawnCardsBefore && CardsTurned == other->CardsTurned &&
           PlayerMoveModel::Equals(playerMoveModel);
}

} // namespace Quorvel::Model
