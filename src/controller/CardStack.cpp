/*
 * Keeps a pile's card list and each card's back pointer in step: appending points the card at this
 * stack, removing clears the pointer, and a swap rewrites both. Appending does not take the card
 * out of the stack that held it before. A card changing stacks therefore has to be removed from
 * the old one first, since a removal afterwards would clear the pointer just set.
 */
#include "controller/CardStack.h"

#include <algorithm>

#include "controller/Game.h"
#include "platform/Log.h"

namespace Quorvel::Controller {

CardStack::CardStack(std::int32_t position) : Position(position) {}

CardStack::CardStack(const Quorvel::Model::CardStackModel& record, Game& game)
    : Position(record.Position), model(record.Clone()) {
    // A record the deck cannot resolve is skipped, and a repeated one resolves to the same object,
    // which append refuses, so the list may end up shorter than record.Cards.
    for (const Quorvel::Model::CardModel& cardModel : record.Cards) {
        if (Controller::Card* card = game.Deck().GetCard(cardModel)) {
            append(card);
        }
    }
}

Card* CardStack::Card() const {
    return cards.empty() ? nullptr : cards.front();
}

bool CardStack::Contains(const Controller::Card* card) const {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

bool CardStack::append(Controller::Card* card) {
    if (card == nullptr || Contains(card)) {
        return false;
    }
    cards.push_back(card);
    SetCardStack(*card, this);
    return true;
}

void CardStack::AddCard(Controller::Card* card) {
    append(card);
}

void CardStack::AddCards(const std::vector<Controller::Card*>& cardsToMove) {
    for (Controller::Card* card : cardsToMove) {
        if (append(card)) {
            if (!Platform::Log::InfoIsQuiet()) {
                Platform::Log::Info("CardStack.AddCards - Card Added : " + card->ToString());
            }
        }
    }
}

void CardStack::RemoveCard(Controller::Card* card) {
    if (card == nullptr) {
        return;
    }
    auto it = std::find(cards.begin(), cards.end(), card);
    if (it != cards.end()) {
        cards.erase(it);
    }
    SetCardStack(*card, nullptr);
}

void CardStack::RemoveCards(const std::vector<Controller::Card*>& cardsToMove) {
    if (cardsToMove.size() == 1) {
        RemoveCard(cardsToMove.front());
        return;
    }
    // Unlike RemoveCard, this leaves the stack pointer of a card that is not here untouched.
    for (Controller::Card* card : cardsToMove) {
        auto it = std::find(cards.begin(), cards.end(), card);
        if (it != cards.end()) {
            cards.erase(it);
            SetCardStack(*card, nullptr);
        }
    }
}

bool CardStack::Equals(const CardStack& cs) const {
    return GetCardStackType() == cs.GetCardStackType() && Position == cs.Position;
}

void CardStack::SwapCards(CardStack& first, std::size_t a, CardStack& second, std::size_t b) {
    // Both indices are checked by at() before either slot is written, so a bad one throws with
    // both stacks unchanged. Reading both cards first also makes a swap within one stack work.
    Controller::Card* fromFirst = first.cards.at(a);
    Controller::Card* fromSecond = second.cards.at(b);
    first.cards[a] = fromSecond;
    second.cards[b] = fromFirst;
    SetCardStack(*fromSecond, &first);
    SetCardStack(*fromFirst, &second);
}

} // namespace Quorvel::Controller
