#pragma once

#include <string>

#include "model/CardModel.h"

namespace Quorvel::Controller {

class CardStack;

// The one live object of a card in a game: identity, face and the stack that holds it.
class Card {
public:
    explicit Card(Quorvel::Model::CardModel model);
    Card(Quorvel::Model::CardModel model, bool isFaceDown);

    const Quorvel::Model::CardModel& Model() const { return model; }
    bool IsFaceDown() const { return isFaceDown; }
    // The stack holding the card, or nullptr; maintained by the stacks' add and remove operations.
    Controller::CardStack* CardStack() const { return cardStack; }
    Quorvel::Model::CardColor CardColor() const { return model.Color; }
    Quorvel::Model::CardValue CardValue() const { return model.Value; }

    // Asks the views to show a turn; cleared by whoever turns a card silently and by the card view
    // once it has shown it.
    bool WasFlip = false;

    // Turns the card over; answers the new IsFaceDown.
    bool Flip();
    // Same rank and suit, whatever the object; false for nullptr.
    bool Equals(const Card* c) const;
    // A free-standing card of the same suit and face, one rank lower (Two gives Ace, Ace gives Ace).
    Card GetCardValueUnder() const;
    // "Ace Heart".
    std::string ToString() const;

private:
    friend class Controller::CardStack;

    Quorvel::Model::CardModel model;
    bool isFaceDown = true;
    Controller::CardStack* cardStack = nullptr;
};

} // namespace Quorvel::Controller
