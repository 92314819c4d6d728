#pragma once

#include <memory>
#include <vector>

#include "controller/Card.h"
#include "model/RuleSetModel.h"

namespace Quorvel::Controller {

class AceStack;
class CardStack;
class BotStack;
class DrawStack;
class Game;
class ToAceStackMove;
class ToBotStackMove;

// Decides which moves are legal and deals new games. Holds no game state: one shared instance
// serves every game and every move.
class RuleSet {
public:
    virtual ~RuleSet() = default;
    RuleSet(const RuleSet&) = delete;
    RuleSet& operator=(const RuleSet&) = delete;

    // The shared rule set of that type, or nullptr for a type this program does not know.
    static RuleSet* GetRuleSet(Quorvel::Model::RuleSetType type);

    const Quorvel::Model::RuleSetModel& RuleSetModel() const { return ruleSetModel; }
    // How this rule's draw pile draws and fills its fan.
    std::int32_t CardsPerDraw() const { return cardsPerDraw; }
    bool RefillsFan() const { return refillsFan; }
    // Gives a dealt or restored pile this rule's drawing.
    void SetupDrawStack(Controller::DrawStack& pile) const;

    // Shuffles a new deck and deals it into the game's foundations, columns and draw pile.
    virtual void SetupNewGame(Game& game, std::int32_t seed);

    // A card continuing its suit upward from the Ace; a column card must be that column's last,
    // and a foundation's card never goes to a foundation.
    bool ToAceStackMoveAllowed(const Card* cardToMove, const AceStack* destination) const;
    // As above, and the card is what the move's origin can give now (a column's last card, the
    // pile's playable card).
    bool ToAceStackMoveAllowed(const ToAceStackMove& move) const;
    // The first (deepest) card one rank below the column's last card and of the other colour;
    // only a King on an empty column.
    bool ToBotStackMoveAllowed(const std::vector<Card*>& cardsToMove, const BotStack* destination) const;
    // As above, and the cards are what the move's origin can give now: a column card with every
    // card lying on it in order, the pile's playable card, a foundation's top card.
    bool ToBotStackMoveAllowed(const ToBotStackMove& move) const;
    bool DrawMoveAllowed() const { return true; }

protected:
    RuleSet(Quorvel::Model::RuleSetModel model, std::int32_t cardsPerDraw, bool refillsFan)
        : ruleSetModel(model), cardsPerDraw(cardsPerDraw), refillsFan(refillsFan) {}

private:
    bool aceStackMoveAllowed(const Card* cardToMove, const CardStack* origin,
                             const AceStack* destination) const;
    // True when botCard's rank lies directly below topCard's (the Ace below the Two, nothing below
    // the Ace).
    static bool IsValueUnder(const Card* topCard, const Card* botCard);
    static bool IsBlack(Quorvel::Model::CardColor color);

    Quorvel::Model::RuleSetModel ruleSetModel;
    std::int32_t cardsPerDraw = 1;
    bool refillsFan = false;
    static std::unique_ptr<RuleSet> classic3DrawRuleSetInstance;
    static std::unique_ptr<RuleSet> classicDrawOneRuleSetInstance;
    static std::unique_ptr<RuleSet> drawThreeRuleSetInstance;
};

} // namespace Quorvel::Controller
