#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controller/Card.h"
#include "model/CardStackModel.h"

namespace Quorvel::Controller {

class Game;

// A pile of the board. The first card lies deepest, the last is the accessible one. Stacks hold
// pointers to the deck's cards and never check legality; the rule set is asked before a move.
class CardStack {
public:
    explicit CardStack(std::int32_t position);
    virtual ~CardStack() = default;
    CardStack(const CardStack&) = delete;
    CardStack& operator=(const CardStack&) = delete;

    const std::vector<Controller::Card*>& Cards() const { return cards; }
    // Number within the stack's kind: foundations 0-3, columns 1-7, draw pile 0.
    std::int32_t Position = 0;
    // The record the stack was made from; restored moves find their stacks through it.
    const Quorvel::Model::CardStackModel* Model() const { return model.get(); }
    void SetModel(std::unique_ptr<Quorvel::Model::CardStackModel> newModel) { model = std::move(newModel); }

    virtual std::string ToString() const = 0;
    // The deepest card, or nullptr.
    virtual Controller::Card* Card() const;
    // Appends the card unless this very object is already here.
    virtual void AddCard(Controller::Card* card);
    // AddCard for each card in order, with an information line per card added.
    virtual void AddCards(const std::vector<Controller::Card*>& cardsToMove);
    // Removes the card if present; its CardStack is cleared in any case.
    virtual void RemoveCard(Controller::Card* card);
    virtual std::unique_ptr<Quorvel::Model::CardStackModel> ToModel() const = 0;
    virtual Quorvel::Model::CardStackType GetCardStackType() const = 0;

    // One card goes through the virtual RemoveCard (so the draw pile keeps its lists right);
    // several are taken out of Cards only.
    void RemoveCards(const std::vector<Controller::Card*>& cardsToMove);
    // Same kind and same Position.
    bool Equals(const CardStack& cs) const;
    bool Contains(const Controller::Card* card) const;

    // Exchanges the card at index `a` of stack `first` with the card at index `b` of `second`
    // (which may be the same stack); each card's stack follows it. Indices must be valid.
    static void SwapCards(CardStack& first, std::size_t a, CardStack& second, std::size_t b);

protected:
    // The part of the restoring constructors common to all stacks: keeps a copy of the record and
    // appends the deck's card for every card record, without turning any.
    CardStack(const Quorvel::Model::CardStackModel& model, Game& game);

    static void SetCardStack(Controller::Card& card, CardStack* stack) { card.cardStack = stack; }
    // Appends when absent; answers whether the card was added.
    bool append(Controller::Card* card);

    std::vector<Controller::Card*> cards;

private:
    std::unique_ptr<Quorvel::Model::CardStackModel> model;
};

} // namespace Quorvel::Controller
