/*
 * Creates a foundation pile empty or from its saved model, and writes it back. The restoring
 * constructor works on the cards its base constructor has put in `cards`; ToModel saves their rank
 * and suit but no face, since every restored card is shown face up.
 */
#include "controller/AceStack.h"

namespace Quorvel::Controller {

AceStack::AceStack(std::int32_t position) : CardStack(position) {
    SetModel(std::make_unique<Quorvel::Model::AceStackModel>());
}

AceStack::AceStack(const Quorvel::Model::AceStackModel& model, Game& game)
    : CardStack(model, game), CardColor(model.CardColor) {
    // Shown face up like a card that reached the foundation in play, without a turn.
    for (Controller::Card* card : cards) {
        if (card->IsFaceDown()) {
            card->Flip();
        }
        // Has to come after Flip, which sets it; otherwise the views would be asked to show a
        // turn.
        card->WasFlip = false;
    }
}

std::string AceStack::ToString() const {
    if (CardColor == Quorvel::Model::CardColor::None) {
        return "color not defined";
    }
    return "color : " + Quorvel::Model::ToString(CardColor) + ", Count : " + std::to_string(cards.size());
}

std::unique_ptr<Quorvel::Model::CardStackModel> AceStack::ToModel() const {
    auto model = std::make_unique<Quorvel::Model::AceStackModel>();
    model->Cards.reserve(cards.size());
    for (const Controller::Card* card : cards) {
        model->Cards.push_back(card->Model());
    }
    model->Type = Quorvel::Model::CardStackType::AceStack;
    model->CardColor = CardColor;
    model->Position = Position;
    return model;
}

} // namespace Quorvel::Controller
