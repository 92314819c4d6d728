/*
 * Compares and duplicates draw pile records: the fan, the cards under it and the stock must each
 * match in length and order, besides what the base comparison covers.
 */
#include "model/DrawStackModel.h"

namespace Quorvel::Model {

bool DrawStackModel::Equals(const CardStackModel* cardStackModel) const {
    const auto* other = dynamic_cast<const DrawStackModel*>(cardStackModel);
    return other != nullptr && SameCards(DrawnCards, other->DrawnCards) &&
           SameCards(CardsPlayed, other->CardsPlayed) && SameCards(CardsToBePlayed, other->CardsToBePlayed) &&
           CardStackModel::Equals(other);
}

std::unique_ptr<CardStackModel> DrawStackModel::Clone() const {
    return std::unique_ptr<CardStackModel>(new DrawStackModel(*this));
}

} // namespace Quorvel::Model
