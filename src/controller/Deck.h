#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "controller/Card.h"
#include "model/DeckModel.h"

namespace Quorvel::Controller {

// The 52 cards of a game in dealt order. The deck owns every Card object of its game; stacks and
// moves refer to them, and they are never copied or recreated while the game lives.
class Deck {
public:
    Deck() = default;
    // Inited at once, face-down cards in the given order.
    explicit Deck(const std::vector<Quorvel::Model::CardModel>& cards);
    // Rebuilds a saved deck; without a record the deck stays empty and not inited.
    explicit Deck(const Quorvel::Model::DeckModel* model);
    Deck(const Deck&) = delete;
    Deck& operator=(const Deck&) = delete;

    const std::vector<Quorvel::Model::CardModel>& CardsModel() const { return cardsModel; }
    std::span<Card> Cards() { return cards; }
    std::span<const Card> Cards() const { return cards; }
    Quorvel::Model::DeckType Type = Quorvel::Model::DeckType::Deck52;
    // The seed the shuffle used (a fresh one for seed 0).
    std::int32_t Seed = 0;
    bool Inited() const { return inited; }

    // Builds and shuffles the deck once; later requests are ignored.
    void InitCardRandomShuffle(Quorvel::Model::DeckType deckType, std::int32_t seed);
    // The deck's card with that identity, or nullptr with an error line.
    Card* GetCard(const Quorvel::Model::CardModel& cardModel);
    Quorvel::Model::DeckModel ToModel() const;

private:
    static std::vector<Quorvel::Model::CardModel> InitCardsModel(Quorvel::Model::DeckType deckType);
    void makeCards();

    std::vector<Quorvel::Model::CardModel> cardsModel;
    // Filled once; never resized afterwards, so pointers to its cards stay valid.
    std::vector<Card> cards;
    bool inited = false;
};

} // namespace Quorvel::Controller
