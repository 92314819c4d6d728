#pragma once

#include "controller/CardStack.h"
#include "model/BotStackModel.h"

namespace Quorvel::Controller {

// A tableau column.
class BotStack : public CardStack {
public:
    explicit BotStack(std::int32_t position);
    BotStack(const Quorvel::Model::BotStackModel& model, Game& game);

    // The uncovered card (drawn lowest on screen), or nullptr.
    Controller::Card* BotCard() const { return cards.empty() ? nullptr : cards.back(); }
    // The given card and every card lying on it, in column order; empty when it is not here.
    std::vector<Controller::Card*> CardsUnder(const Controller::Card* card) const;

    std::string ToString() const override;
    std::unique_ptr<Quorvel::Model::CardStackModel> ToModel() const override;
    Quorvel::Model::CardStackType GetCardStackType() const override {
        return Quorvel::Model::CardStackType::BotStack;
    }
};

} // namespace Quorvel::Controller
