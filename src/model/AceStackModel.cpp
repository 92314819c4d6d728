/*
 * Compares and copies foundation records: a null or differently typed record is unequal, and the
 * suit must match before the base comparison decides the rest.
 */
#include "model/AceStackModel.h"

namespace Quorvel::Model {

bool AceStackModel::Equals(const CardStackModel* cardStackModel) const {
    const auto* other = dynamic_cast<const AceStackModel*>(cardStackModel);
    return other != nullptr && CardColor == other->CardColor && CardStackModel::Equals(other);
}

std::unique_ptr<CardStackModel> AceStackModel::Clone() const {
    return std::unique_ptr<CardStackModel>(new AceStackModel(*this));
}

} // namespace Quorvel::Model
