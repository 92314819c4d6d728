#pragma once

#include "controller/CardStack.h"
#include "model/DrawStackModel.h"

namespace Quorvel::Controller {

// What one draw did to the pile, so that its undo gives back exactly the pile it found.
struct DrawRecord {
    // The stock was empty: the pile was turned over before the card was drawn.
    bool TurnedOver = false;
    // Cards in the fan before the draw.
    std::int32_t DrawnCardsBefore = 0;
    // Cards the draw turned onto the fan: one, or up to CardsPerDraw (0 for a pile without cards).
    std::int32_t CardsTurned = 1;

    bool operator==(const DrawRecord&) const = default;
};

// The draw pile: the stock, the fan of drawn cards (newest first, only that one playable) and the
// cards pushed under the fan. Every card of the pile is in exactly one of the three lists; the base
// list keeps the order in which the cards joined the pile.
class DrawStack : public CardStack {
public:
    explicit DrawStack(std::int32_t position);
    DrawStack(const Quorvel::Model::DrawStackModel& model, Game& game);

    const std::vector<Controller::Card*>& CardsToBePlayed() const { return cardsToBePlayed; }
    const std::vector<Controller::Card*>& DrawnCards() const { return drawnCards; }
    const std::vector<Controller::Card*>& CardsPlayed() const { return cardsPlayed; }
    std::int32_t NumberOfDrawnCard = 3;
    // Set from the rule set with NumberOfDrawnCard: how many cards one draw turns, and whether a
    // card played from the fan lets the newest card under it come back into the fan.
    std::int32_t CardsPerDraw = 1;
    bool RefillsFan = false;
    Controller::Card* CardAvailable() const { return cardAvailable; }

    // Makes every card of the pile the stock, in the order they were added; nothing is playable.
    void InitDraw();
    // Turns CardsPerDraw cards (fewer when the stock has fewer), turning the pile over first when
    // the stock is empty; answers what it did.
    DrawRecord DrawCard();
    // Reverses the last draw, judging from the lists alone: right only while no card has left
    // the fan since that draw. For draws stored without their record.
    void UndoDraw();
    // Reverses the last draw, which did what `record` says: the three lists come back exactly.
    void UndoDraw(const DrawRecord& record);
    // The pile is as such a draw leaves it, so that undoing it gives back a pile that draw could
    // have found; `record` nullptr for a draw without its record.
    bool CanUndoDraw(const DrawRecord* record) const;
    // Brings the card equal to `cardToGet` to the front of the fan; false when it is not here.
    bool SetCardAsNext(const Controller::Card* cardToGet);

    std::string ToString() const override;
    Controller::Card* Card() const override { return cardAvailable; }
    void AddCard(Controller::Card* card) override;
    void AddCards(const std::vector<Controller::Card*>& cardsToMove) override;
    void RemoveCard(Controller::Card* card) override;
    std::unique_ptr<Quorvel::Model::CardStackModel> ToModel() const override;
    Quorvel::Model::CardStackType GetCardStackType() const override {
        return Quorvel::Model::CardStackType::DrawStack;
    }

private:
    void refreshCardAvailable();
    // Moves the newest card under the fan to the fan's oldest end.
    void takeBackFromUnder();

    std::vector<Controller::Card*> cardsToBePlayed;
    std::vector<Controller::Card*> drawnCards;
    std::vector<Controller::Card*> cardsPlayed;
    Controller::Card* cardAvailable = nullptr;
};

} // namespace Quorvel::Controller
