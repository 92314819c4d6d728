/*
 * Provides the base stack comparison, which the derived stack records call after their own checks,
 * plus cloning and a strict card list comparison.
 */
#include "model/CardStackModel.h"

#include <algorithm>

namespace Quorvel::Model {

bool CardStackModel::Equals(const CardStackModel* cardStackModel) const {
    if (cardStackModel == nullptr) {
        return false;
    }
    const auto& other = cardStackModel->Cards;
    for (std::size_t i = 0; i < Cards.size(); ++i) {
        // Three cards here against two there stop at index 2, before other is read past its end.
        if (i >= other.size() || !Cards[i].Equals(other[i])) {
            return false;
        }
    }
    return Position == cardStackModel->Position && Type == cardStackModel->Type;
}

std::unique_ptr<CardStackModel> CardStackModel::Clone() const {
    return std::unique_ptr<CardStackModel>(new CardStackModel(*this));
}

bool SameCards(const std::vector<CardModel>& a, const std::vector<CardModel>& b) {
    // The size test must come first, since std::equal reads b for the full length of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace Quorvel::Model
