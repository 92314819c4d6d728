/*
 * Compares column moves by value, sharing SameStack with the foundation moves.
 */
#include "model/ToBotStackMoveModel.h"

#include "model/ToAceStackMoveModel.h"

namespace Quorvel::Model {

bool ToBotStackMoveModel::Equals(const PlayerMoveModel* playerMoveModel) const {
    const auto* other = dynamic_cast<const ToBotStackMoveModel*>(playerMoveModel);
    // The sizes are compared before SameCards is called, so runs of different length never reach
    // it.
    return other != nullptr && SameStack(Origin.get(), other->Origin.get()) &&
           SameStack(Destination.get(), other->Destination.get()) &&
           CardsToMove.size() == other->CardsToMove.size() && RevealedCard == other->RevealedCard &&
           SameCards(CardsToMove, other->CardsToMove) && Type == other->Type;
}

} // namespace Quorvel::Model
