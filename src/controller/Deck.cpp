/*
 * Turns card records into the game's Card objects, either in a given or saved order or by
 * shuffling an ordered pack with a seed. Each of these routes ends in makeCards, which marks the
 * deck inited, so a later shuffle request returns at once. GetCard leads from a record back to the
 * one live object, which is how restored stacks come to share the deck's cards.
 */
#include "controller/Deck.h"

#include "controller/PlayerProfile.h"
#include "controller/SeededRandom.h"
#include "platform/Log.h"

namespace Quorvel::Controller {

using Quorvel::Model::CardColor;
using Quorvel::Model::CardModel;
using Quorvel::Model::CardValue;
using Quorvel::Model::DeckType;

Deck::Deck(const std::vector<CardModel>& cards) : cardsModel(cards) {
    makeCards();
}

Deck::Deck(const Quorvel::Model::DeckModel* model) {
    if (model == nullptr) {
        return;
    }
    cardsModel = model->CardModels;
    Type = model->Type;
    Seed = model->Seed;
    makeCards();
}

void Deck::makeCards() {
    cards.reserve(cardsModel.size());
    for (const CardModel& model : cardsModel) {
        cards.emplace_back(model, true);
    }
    inited = true;
}

std::vector<CardModel> Deck::InitCardsModel(DeckType deckType) {
    std::vector<CardModel> ordered;
    // Another deck type yields no records, and the shuffle then leaves a deck that is inited but
    // has no cards.
    if (deckType != DeckType::Deck52) {
        return ordered;
    }
    static constexpr CardColor SUIT_ORDER[] = {CardColor::Diamond, CardColor::Heart, CardColor::Spades,
                                               CardColor::Club};
    ordered.reserve(52);
    for (CardColor suit : SUIT_ORDER) {
        // Relies on the Ace being the highest value: ranks 0 to 12 give 13 cards per suit, 52 in
        // all.
        for (std::int32_t rank = 0; rank <= static_cast<std::int32_t>(CardValue::Ace); ++rank) {
            ordered.emplace_back(static_cast<CardValue>(rank), suit);
        }
    }
    return ordered;
}

void Deck::InitCardRandomShuffle(DeckType deckType, std::int32_t seed) {
    if (inited) {
        return;
    }
    cardsModel.clear();
    Type = deckType;
    std::vector<CardModel> ordered = InitCardsModel(deckType);

    if (seed == 0) {
        const PlayerProfile* profile = PlayerProfile::CurrentInstance();
        seed = profile != nullptr ? profile->GetSeedForNewGame() : PlayerProfile::TickCountSeed();
    }
    // The resolved seed is kept, not the 0 that was asked for, so ToModel stores the one that made
    // this deal.
    Seed = seed;
    SeededRandom random(seed);

    cardsModel.reserve(ordered.size());
    // Each pass moves one remaining record over, so the choice shrinks from 52 to 1 and no card is
    // dealt twice. The erase keeps the order of the rest; changing that, or SUIT_ORDER, would
    // change the deal a given seed produces.
    while (!ordered.empty()) {
        auto index = random.Next(0, static_cast<std::int32_t>(ordered.size()));
        cardsModel.push_back(ordered[static_cast<std::size_t>(index)]);
        ordered.erase(ordered.begin() + index);
    }
    makeCards();
}

Card* Deck::GetCard(const CardModel& cardModel) {
    for (Card& card : cards) {
        if (card.Model().Equals(cardModel)) {
            return &card;
        }
    }
    Platform::Log::Error("Deck.GetCard - Card not found, this is not supposed to happen - value : " +
                         Quorvel::Model::ToString(cardModel.Value) +
                         ", color : " + Quorvel::Model::ToString(cardModel.Color));
    return nullptr;
}

Quorvel::Model::DeckModel Deck::ToModel() const {
    Quorvel::Model::DeckModel model(Type, Seed);
    model.CardModels = cardsModel;
    return model;
}

} // namespace Quorvel::Controller
