/*
 * Converts a tableau column to and from its saved model and finds the run of cards from a given
 * one down. The model lists every card in Cards and the face-up ones a second time in
 * VisibleCards; the restoring constructor matches the two by rank and suit to turn the right cards
 * up.
 */
#include "controller/BotStack.h"

#include <algorithm>

namespace Quorvel::Controller {

BotStack::BotStack(std::int32_t position) : CardStack(position) {
    auto model = std::make_unique<Quorvel::Model::BotStackModel>();
    model->Position = position;
    SetModel(std::move(model));
}

BotStack::BotStack(const Quorvel::Model::BotStackModel& model, Game& game) : CardStack(model, game) {
    for (Controller::Card* card : cards) {
        bool visible =
            std::any_of(model.VisibleCards.begin(), model.VisibleCards.end(),
                        [&](const Quorvel::Model::CardModel& m) { return m.Equals(card->Model()); });
        // The face check matters because Flip toggles: a card already face up would be turned
        // down.
        if (visible && card->IsFaceDown()) {
            card->Flip();
        }
    }
    Position = model.Position;
}

std::vector<Card*> BotStack::CardsUnder(const Controller::Card* card) const {
    std::vector<Controller::Card*> result;
    if (card == nullptr) {
        return result;
    }
    auto first =
        std::find_if(cards.begin(), cards.end(), [&](const Controller::Card* c) { return c->Equals(card); });
    // With King, Queen, Jack in the column and the Queen given, this copies Queen and Jack; when
    // nothing matches, `first` is the end and the result stays empty.
    result.assign(first, cards.end());
    return result;
}

std::string BotStack::ToString() const {
    return "Quorvel.Controller.BotStack Position : " + std::to_string(Position);
}

std::unique_ptr<Quorvel::Model::CardStackModel> BotStack::ToModel() const {
    auto model = std::make_unique<Quorvel::Model::BotStackModel>();
    model->Cards.reserve(cards.size());
    for (const Controller::Card* card : cards) {
        model->Cards.push_back(card->Model());
        if (!card->IsFaceDown()) {
            model->VisibleCards.push_back(card->Model());
        }
    }
    model->Position = Position;
    model->Type = Quorvel::Model::CardStackType::BotStack;
    return model;
}

} // namespace Quorvel::Controller
