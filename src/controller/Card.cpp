/*
 * Implements turning, comparing, naming and stepping down a rank for one card.
 */
#include "controller/Card.h"

namespace Quorvel::Controller {

Card::Card(Quorvel::Model::CardModel model) : model(model) {}

Card::Card(Quorvel::Model::CardModel model, bool isFaceDown) : model(model), isFaceDown(isFaceDown) {}

bool Card::Flip() {
    isFaceDown = !isFaceDown;
    WasFlip = true;
    return isFaceDown;
}

bool Card::Equals(const Card* c) const {
    return c != nullptr && model.Equals(c->model);
}

Card Card::GetCardValueUnder() const {
    using Value = Quorvel::Model::CardValue;
    Value under = model.Value;
    // Two is set to Ace by name, so nothing depends on Ace's number; above it one is subtracted,
    // as from King to Queen. Other values pass through unchanged.
    if (under == Value::Two) {
        under = Value::Ace;
    } else if (under > Value::Two && under <= Value::King) {
        under = static_cast<Value>(static_cast<std::int32_t>(under) - 1);
    }
    // The new card belongs to no stack and its WasFlip is false.
    return Card(Quorvel::Model::CardModel(under, model.Color), isFaceDown);
}

std::string Card::ToString() const {
    return Quorvel::Model::ToString(model.Value) + " " + Quorvel::Model::ToString(model.Color);
}

} // namespace Quorvel::Controller
