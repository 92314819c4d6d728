#include "controller/DrawStack.h"

#include <algorithm>

#include "platform/Log.h"

namespace Quorvel::Controller {
namespace {

void turnFaceUp(Card* card) {
    if (card->IsFaceDown()) {
        card->Flip();
    }
}

bool eraseCard(std::vector<Card*>& list, const Card* card) {
    auto it = std::find(list.begin(), list.end(), card);
    if (it == list.end()) {
        return false;
    }
    list.erase(it);
    return true;
}

// Every card of `records`, in order, as the pile's own card of that identity.
std::vector<Card*> matchCards(const std::vector<Quorvel::Model::CardModel>& records,
                              const std::vector<Card*>& pile) {
    std::vector<Card*> result;
    result.reserve(records.size());
    for (const Quorvel::Model::CardModel& record : records) {
        auto it =
            std::find_if(pile.begin(), pile.end(), [&](const Card* c) { return c->Model().Equals(record); });
        if (it != pile.end()) {
            result.push_back(*it);
        }
    }
    return result;
}

std::vector<Quorvel::Model::CardModel> records(const std::vector<Card*>& cards) {
    std::vector<Quorvel::Model::CardModel> result;
    result.reserve(cards.size());
    for (const Card* card : cards) {
        result.push_back(card->Model());
    }
    return result;
}

} // namespace

DrawStack::DrawStack(std::int32_t position) : CardStack(position) {}

DrawStack::DrawStack(const Quorvel::Model::DrawStackModel& model, Game& game) : CardStack(model, game) {
    NumberOfDrawnCard = 3;
    drawnCards = matchCards(model.DrawnCards, cards);
    cardsPlayed = matchCards(model.CardsPlayed, cards);
    cardsToBePlayed = matchCards(model.CardsToBePlayed, cards);
    for (Controller::Card* card : cards) {
        bool drawn = std::find(drawnCards.begin(), drawnCards.end(), card) != drawnCards.end();
        if (card->IsFaceDown() == drawn) {
            card->Flip();
        }
    }
    refreshCardAvailable();
    Position = 0;
}

void DrawStack::refreshCardAvailable() {
    cardAvailable = drawnCards.empty() ? nullptr : drawnCards.front();
}

void DrawStack::InitDraw() {
    cardsToBePlayed.clear();
    drawnCards.clear();
    cardsPlayed.clear();
    cardsToBePlayed = cards;
    for (Controller::Card* card : cards) {
        SetCardStack(*card, this);
    }
}

void DrawStack::DrawCard() {
    if (cards.empty()) {
        return;
    }
    if (cardsToBePlayed.empty()) {
        cardsPlayed.insert(cardsPlayed.end(), drawnCards.rbegin(), drawnCards.rend());
        drawnCards.clear();
        cardsToBePlayed.insert(cardsToBePlayed.end(), cardsPlayed.begin(), cardsPlayed.end());
        cardsPlayed.clear();
    }
    if (!cardsToBePlayed.empty()) {
        Controller::Card* drawn = cardsToBePlayed.front();
        drawnCards.insert(drawnCards.begin(), drawn);
        cardAvailable = drawn;
        cardsToBePlayed.erase(cardsToBePlayed.begin());
        if (static_cast<std::int64_t>(drawnCards.size()) > NumberOfDrawnCard) {
            cardsPlayed.push_back(drawnCards.back());
            drawnCards.pop_back();
        }
        turnFaceUp(drawn);
        drawn->WasFlip = true;
    }
    refreshCardAvailable();
}

void DrawStack::UndoDraw() {
    if (cardsPlayed.empty() && drawnCards.size() == 1) {
        // Stepping back across a turn-over: the stock was empty before that draw.
        Platform::Log::Info("DrawStack.UndoDraw - Unflip");
        cardsToBePlayed.insert(cardsToBePlayed.begin(), drawnCards.front());
        drawnCards.clear();
        cardsPlayed.insert(cardsPlayed.end(), cardsToBePlayed.begin(), cardsToBePlayed.end());
        cardsToBePlayed.clear();
        auto count = std::min<std::int64_t>(static_cast<std::int64_t>(cardsPlayed.size()), NumberOfDrawnCard);
        for (std::int64_t i = 0; i < count; ++i) {
            Controller::Card* card = cardsPlayed.back();
            drawnCards.push_back(card);
            turnFaceUp(card);
            cardsPlayed.pop_back();
        }
    } else if (!drawnCards.empty()) {
        Platform::Log::Info("DrawStack.UndoDraw - If there is drawn cards");
        Controller::Card* undone = drawnCards.front();
        cardsToBePlayed.insert(cardsToBePlayed.begin(), undone);
        if (static_cast<std::int64_t>(drawnCards.size()) >= NumberOfDrawnCard && !cardsPlayed.empty()) {
            Platform::Log::Info("DrawStack.UndoDraw - Already maximum drawn counts");
            Controller::Card* back = cardsPlayed.back();
            drawnCards.push_back(back);
            turnFaceUp(back);
            cardsPlayed.pop_back();
        }
        drawnCards.erase(drawnCards.begin());
        undone->WasFlip = true;
    }
    refreshCardAvailable();
}

void DrawStack::AddCard(Controller::Card* card) {
    // A card already in the pile stays in the one list that holds it.
    if (card == nullptr || Contains(card)) {
        return;
    }
    CardStack::AddCard(card);
    // The literal 2, not NumberOfDrawnCard: a card given back to a full fan goes to the stock.
    if (drawnCards.size() > 2) {
        cardsToBePlayed.push_back(card);
    } else {
        drawnCards.insert(drawnCards.begin(), card);
        cardAvailable = card;
        turnFaceUp(card);
    }
}

void DrawStack::AddCards(const std::vector<Controller::Card*>& cardsToMove) {
    if (cardsToMove.size() == 1) {
        AddCard(cardsToMove.front());
    } else {
        CardStack::AddCards(cardsToMove);
    }
}

void DrawStack::RemoveCard(Controller::Card* card) {
    CardStack::RemoveCard(card);
    if (!eraseCard(drawnCards, card) && !eraseCard(cardsToBePlayed, card)) {
        eraseCard(cardsPlayed, card);
    }
    refreshCardAvailable();
}

bool DrawStack::SetCardAsNext(const Controller::Card* cardToGet) {
    for (auto* list : {&drawnCards, &cardsToBePlayed, &cardsPlayed}) {
        auto it = std::find_if(list->begin(), list->end(),
                               [&](const Controller::Card* c) { return c->Equals(cardToGet); });
        if (it != list->end()) {
            Controller::Card* found = *it;
            list->erase(it);
            drawnCards.insert(drawnCards.begin(), found);
            cardAvailable = found;
            return true;
        }
    }
    return false;
}

std::string DrawStack::ToString() const {
    return "DrawnCards : " + std::to_string(drawnCards.size()) +
           ", CardsPlayed : " + std::to_string(cardsPlayed.size()) +
           ", CardsToBePlayed : " + std::to_string(cardsToBePlayed.size());
}

std::unique_ptr<Quorvel::Model::CardStackModel> DrawStack::ToModel() const {
    auto model = std::make_unique<Quorvel::Model::DrawStackModel>();
    model->Cards = records(cards);
    model->DrawnCards = records(drawnCards);
    model->CardsPlayed = records(cardsPlayed);
    model->CardsToBePlayed = records(cardsToBePlayed);
    model->Position = 0;
    model->Type = Quorvel::Model::CardStackType::DrawStack;
    return model;
}

} // namespace Quorvel::Controller
