/*
 * Decks are equal when type, seed and the cards in their order match.
 */
#include "model/DeckModel.h"

#include "model/CardStackModel.h"

namespace Quorvel::Model {

bool DeckModel::Equals(const DeckModel& deckModel) const {
    return Type == deckModel.Type && Seed == deckModel.Seed && SameCards(CardModels, deckModel.CardModels);
}

} // namespace Quorvel::Model
