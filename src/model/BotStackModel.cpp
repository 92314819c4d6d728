/*
 * Compares and duplicates column records; VisibleCards must match in length and order, while the
 * base comparison handles Cards, Position and Type.
 */
#include "model/BotStackModel.h"

namespace Quorvel::Model {

bool BotStackModel::Equals(const CardStackModel* cardStackModel) const {
    const auto* other = dynamic_cast<const BotStackModel*>(cardStackModel);
    return other != nullptr && SameCards(VisibleCards, other->VisibleCards) && CardStackModel::Equals(other);
}

std::unique_ptr<CardStackModel> BotStackModel::Clone() const {
    return std::unique_ptr<CardStackModel>(new BotStackModel(*this));
}

} // namespace Quorvel::Model
