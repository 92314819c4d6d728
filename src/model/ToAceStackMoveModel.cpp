/*
 * Compares foundation moves by value, following the stack pointers, so separately built moves can
 * be equal.
 */
#include "model/ToAceStackMoveModel.h"

namespace Quorvel::Model {

bool SameStack(const CardStackModel* a, const CardStackModel* b) {
    return a == nullptr ? b == nullptr : a->Equals(b);
}

bool ToAceStackMoveModel::Equals(const PlayerMoveModel* playerMoveModel) const {
    // The cast gives null both for a null argument and for another kind of move.
    const auto* other = dynamic_cast<const ToAceStackMoveModel*>(playerMoveModel);
    return other != nullptr && Card == other->Card && SameStack(Origin.get(), other->Origin.get()) &&
           SameStack(Destination.get(), other->Destination.get()) && RevealedCard == other->RevealedCard &&
           Type == other->Type;
}

} // namespace Quorvel::Model
