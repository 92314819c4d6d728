#pragma once

#include "controller/CardStack.h"
#include "model/AceStackModel.h"

namespace Quorvel::Controller {

// A foundation, built up in one suit from the Ace.
class AceStack : public CardStack {
public:
    explicit AceStack(std::int32_t position);
    AceStack(const Quorvel::Model::AceStackModel& model, Game& game);

    // None exactly while the foundation is empty; kept by the moves.
    Quorvel::Model::CardColor CardColor = Quorvel::Model::CardColor::None;
    // The top card, or nullptr.
    Controller::Card* BotCard() const { return cards.empty() ? nullptr : cards.back(); }

    std::string ToString() const override;
    std::unique_ptr<Quorvel::Model::CardStackModel> ToModel() const override;
    Quorvel::Model::CardStackType GetCardStackType() const override {
        return Quorvel::Model::CardStackType::AceStack;
    }
};

} // namespace Quorvel::Controller
