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

// Every card of `records`, in order, as the pile's own card of that identity; a card already placed
// in another list (a damaged record) is not placed twice.
std::vector<Card*> matchCards(const std::vector<Quorvel::Model::CardModel>& records,
                              const std::vector<Card*>& pile, std::vector<const Card*>& placed) {
    std::vector<Card*> result;
    result.reserve(records.size());
    for (const Quorvel::Model::CardModel& record : records) {
        auto it =
            std::find_if(pile.begin(), pile.end(), [&](const Card* c) { return c->Model().Equals(record); });
        // A record that matches no card of the pile is dropped as well.
        if (it != pile.end() && std::find(placed.begin(), placed.end(), *it) == placed.end()) {
            result.push_back(*it);
            placed.push_back(*it);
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

DrawStack::DrawStack(std::int32_t position) : CardStack(position) {
    cards.reserve(24);
    cardsToBePlayed.reserve(24);
    drawnCards.reserve(4);
}

DrawStack::DrawStack(const Quorvel::Model::DrawStackModel& model, Game& game) : CardStack(model, game) {
    NumberOfDrawnCard = 3;
    std::vector<const Controller::Card*> placed;
    // The three calls share `placed`, so a card named by two lists goes to the first that claims
    // it: fan, then played cards, then stock. A pile card that no list names stays in the base
    // list only, which Game::IsPlayable notices by comparing the counts.
    drawnCards = matchCards(model.DrawnCards, cards, placed);
    cardsPlayed = matchCards(model.CardsPlayed, cards, placed);
    cardsToBePlayed = matchCards(model.CardsToBePlayed, cards, placed);
    for (Controller::Card* card : cards) {
        bool drawn = std::find(drawnCards.begin(), drawnCards.end(), card) != drawnCards.end();
        // True when the face disagrees with the list: a fan card lying face down, or a card
        // outside the fan lying face up.
        if (card->IsFaceDown() == drawn) {
            card->Flip();
        }
    }
    refreshCardAvailable();
    // Overrides the position the base constructor took from the record; ToModel writes 0 as well.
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
    // The fan is empty now; a playable card left over from filling the pile would let a stock
    // card be played before any draw.
    refreshCardAvailable();
}

DrawRecord DrawStack::DrawCard() {
    DrawRecord record;
    record.DrawnCardsBefore = static_cast<std::int32_t>(drawnCards.size());
    if (cards.empty()) {
        record.CardsTurned = 0;
        return record;
    }
    if (cardsToBePlayed.empty()) {
        record.TurnedOver = true;
        cardsPlayed.insert(cardsPlayed.end(), drawnCards.rbegin(), drawnCards.rend());
        drawnCards.clear();
        cardsToBePlayed.insert(cardsToBePlayed.end(), cardsPlayed.begin(), cardsPlayed.end());
        cardsPlayed.clear();
    }
    const std::int32_t perDraw = std::max(1, CardsPerDraw);
    record.CardsTurned = 0;
    // One card at a time, each pushing the fan's oldest under it once the fan is full: the cards
    // under the fan stay in the order they were drawn.
    while (record.CardsTurned < perDraw && !cardsToBePlayed.empty()) {
        Controller::Card* drawn = cardsToBePlayed.front();
        drawnCards.insert(drawnCards.begin(), drawn);
        cardsToBePlayed.erase(cardsToBePlayed.begin());
        if (static_cast<std::int64_t>(drawnCards.size()) > NumberOfDrawnCard) {
            cardsPlayed.push_back(drawnCards.back());
            drawnCards.pop_back();
        }
        turnFaceUp(drawn);
        drawn->WasFlip = true;
        ++record.CardsTurned;
    }
    refreshCardAvailable();
    return record;
}

void DrawStack::UndoDraw() {
    if (cardsPlayed.empty() && drawnCards.size() == 1) {
        // Stepping back across a turn-over: the stock was empty before that draw.
        Platform::Log::Info("DrawStack.UndoDraw - Unflip");
        cardsToBePlayed.insert(cardsToBePlayed.begin(), drawnCards.front());
        drawnCards.clear();
        cardsPlayed.insert(cardsPlayed.end(), cardsToBePlayed.begin(), cardsToBePlayed.end());
        cardsToBePlayed.clear();
        // With A just drawn again from the pile A B C D, the played cards are now A B C D. Taking
        // up to three from the back gives the fan D C B, newest first, and leaves A played.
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
        // A full fan with played cards behind it is taken to mean that the draw pushed one out.
        // Fan D C B with A played becomes D C B A here, and C B A once D is erased below.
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

void DrawStack::UndoDraw(const DrawRecord& record) {
    // An empty fan: the draw found a pile without cards and did nothing.
    if (drawnCards.empty()) {
        refreshCardAvailable();
        return;
    }
    // The turned cards go back to the stock's front, the first one turned first.
    auto turned = static_cast<std::size_t>(
        std::clamp<std::int64_t>(record.CardsTurned, 1, static_cast<std::int64_t>(drawnCards.size())));
    std::vector<Controller::Card*> undone(drawnCards.begin(),
                                          drawnCards.begin() + static_cast<std::ptrdiff_t>(turned));
    drawnCards.erase(drawnCards.begin(), drawnCards.begin() + static_cast<std::ptrdiff_t>(turned));
    cardsToBePlayed.insert(cardsToBePlayed.begin(), undone.rbegin(), undone.rend());
    if (record.TurnedOver) {
        // The stock is the whole pass again, in drawing order: the fan's cards were its last ones.
        Platform::Log::Info("DrawStack.UndoDraw - Unflip");
        auto fanned = static_cast<std::size_t>(std::clamp<std::int64_t>(
            record.DrawnCardsBefore, 0, static_cast<std::int64_t>(cardsToBePlayed.size())));
        auto split = cardsToBePlayed.end() - static_cast<std::ptrdiff_t>(fanned);
        cardsPlayed.insert(cardsPlayed.end(), cardsToBePlayed.begin(), split);
        for (auto it = cardsToBePlayed.end(); it != split;) {
            --it;
            drawnCards.push_back(*it);
            turnFaceUp(*it);
        }
        cardsToBePlayed.clear();
    } else {
        Platform::Log::Info("DrawStack.UndoDraw - If there is drawn cards");
        // The cards the draw pushed under the fan come back to it.
        if (static_cast<std::int64_t>(drawnCards.size()) < record.DrawnCardsBefore && !cardsPlayed.empty()) {
            Platform::Log::Info("DrawStack.UndoDraw - Already maximum drawn counts");
        }
        while (static_cast<std::int64_t>(drawnCards.size()) < record.DrawnCardsBefore &&
               !cardsPlayed.empty()) {
            takeBackFromUnder();
        }
    }
    for (Controller::Card* card : undone) {
        card->WasFlip = true;
    }
    refreshCardAvailable();
}

bool DrawStack::CanUndoDraw(const DrawRecord* record) const {
    if (drawnCards.empty()) {
        return cards.empty();
    }
    if (record == nullptr) {
        // Judging from the lists alone is right only for one card a tap onto a fan that never
        // fills again; every draw of the other rules keeps its record.
        return CardsPerDraw <= 1 && !RefillsFan;
    }
    const auto fan = static_cast<std::int64_t>(drawnCards.size());
    const std::int64_t turned = record->CardsTurned;
    if (record->DrawnCardsBefore < 0 || record->DrawnCardsBefore > NumberOfDrawnCard || turned < 1 ||
        turned > std::max(1, CardsPerDraw) || turned > fan) {
        return false;
    }
    // Fewer cards than a full turn only when the stock ran out.
    if (turned < CardsPerDraw && !cardsToBePlayed.empty()) {
        return false;
    }
    const std::int64_t fanAfterUndo = fan - turned;
    if (record->TurnedOver) {
        return fanAfterUndo == 0 && cardsPlayed.empty() &&
               record->DrawnCardsBefore <= static_cast<std::int64_t>(cardsToBePlayed.size()) + turned;
    }
    // Short of the fan it found only after a draw that filled the fan and pushed cards under it.
    return fanAfterUndo == record->DrawnCardsBefore ||
           (fan == NumberOfDrawnCard && fanAfterUndo < record->DrawnCardsBefore &&
            record->DrawnCardsBefore - fanAfterUndo <= static_cast<std::int64_t>(cardsPlayed.size()));
}

void DrawStack::takeBackFromUnder() {
    Controller::Card* back = cardsPlayed.back();
    drawnCards.push_back(back);
    turnFaceUp(back);
    cardsPlayed.pop_back();
}

void DrawStack::AddCard(Controller::Card* card) {
    // A card already in the pile stays in the one list that holds it.
    if (card == nullptr || Contains(card)) {
        return;
    }
    CardStack::AddCard(card);
    if (RefillsFan) {
        // The reverse of RemoveCard: the card comes back to the fan's front, and the card that
        // filled its place goes back under the fan.
        drawnCards.insert(drawnCards.begin(), card);
        cardAvailable = card;
        turnFaceUp(card);
        if (static_cast<std::int64_t>(drawnCards.size()) > NumberOfDrawnCard) {
            cardsPlayed.push_back(drawnCards.back());
            drawnCards.pop_back();
        }
        return;
    }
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
        // Several cards at once enter the base list but none of the three lists; InitDraw is what
        // puts them in the stock.
        CardStack::AddCards(cardsToMove);
    }
}

void DrawStack::RemoveCard(Controller::Card* card) {
    CardStack::RemoveCard(card);
    if (eraseCard(drawnCards, card)) {
        // One card, so that AddCard's one card back under the fan reverses it exactly.
        if (RefillsFan && static_cast<std::int64_t>(drawnCards.size()) < NumberOfDrawnCard &&
            !cardsPlayed.empty()) {
            takeBackFromUnder();
        }
    } else if (!eraseCard(cardsToBePlayed, card)) {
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
            // Erased before it is inserted again, so the card is never listed twice, even when it
            // was already in the fan. The base list and the card's face are left alone.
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
    // This list has to hold the cards of the three below, because the restoring constructor looks
    // each of them up in it.
    model->Cards = records(cards);
    model->DrawnCards = records(drawnCards);
    model->CardsPlayed = records(cardsPlayed);
    model->CardsToBePlayed = records(cardsToBePlayed);
    model->Position = 0;
    model->Type = Quorvel::Model::CardStackType::DrawStack;
    return model;
}

} // namespace Quorvel::Controller
