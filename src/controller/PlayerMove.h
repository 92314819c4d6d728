#pragma once

#include <memory>
#include <vector>

#include "model/CardStackModel.h"
#include "model/PlayerMoveModel.h"

namespace Quorvel::Controller {

class Card;
class CardStack;
class Game;
class RuleSet;

// One change to the board: knows its stacks and cards (without owning them), asks the rule set
// whether it is legal, performs itself and undoes itself exactly.
class PlayerMove {
public:
    virtual ~PlayerMove() = default;
    PlayerMove(const PlayerMove&) = delete;
    PlayerMove& operator=(const PlayerMove&) = delete;

    Controller::RuleSet* RuleSet = nullptr;

    // A draw, or a move to a foundation or to a column.
    Quorvel::Model::PlayerMoveKind Kind() const { return kind; }
    // Where the move puts its cards: the foundation or the column; the draw pile for a draw.
    // Empty for a restored move whose destination is not in the game.
    virtual CardStack* Destination() const = 0;

    // False as well when the move has no rule set (a game restored with an unknown one).
    virtual bool IsAllowed() const = 0;
    // Performs the move without checking it; only after a true IsAllowed.
    virtual void DoMove() = 0;
    // Reverses a performed move; relies on the board being as the move left it.
    virtual void UndoMove() = 0;
    // The board is as this move leaves it (its cards on top of its destination, a revealed card on
    // top of its origin) and taking the cards back gives a board play can make. A restore keeps
    // only moves for which this holds, checked from the last one back.
    virtual bool CanUndo() const = 0;
    virtual std::unique_ptr<Quorvel::Model::PlayerMoveModel> ToModel() const = 0;

protected:
    PlayerMove(Controller::RuleSet* ruleSet, Quorvel::Model::PlayerMoveKind kind)
        : RuleSet(ruleSet), kind(kind) {}
    // The part common to the restoring constructors: the game's rule set.
    PlayerMove(const Quorvel::Model::PlayerMoveModel& model, const Game& game,
               Quorvel::Model::PlayerMoveKind kind);

    // The game's stacks whose records equal the stored origin and destination (the destination
    // also of the given kind), in the game's stack order; nullptr for one that is not found.
    struct FoundStacks {
        CardStack* Origin = nullptr;
        CardStack* Destination = nullptr;
    };
    static FoundStacks FindStacks(const Game& game, const Quorvel::Model::CardStackModel* origin,
                                  const Quorvel::Model::CardStackModel* destination,
                                  Quorvel::Model::CardStackType destinationType);
    // Turns up the origin column's new last card when it lies face down; answers it, or nullptr.
    static Card* RevealUncoveredCard(CardStack* origin);
    // Turns a revealed card face down again, if it is face up.
    static void HideRevealedCard(Card* revealedCard);
    // For CanUndo: `cards` lie on top of `stack`, in order.
    static bool LieOnTop(const CardStack* stack, const std::vector<Card*>& cards);
    // For CanUndo: `revealedCard` is none, or the face-up last card of the origin column.
    static bool RevealedCardLiesOnTop(const CardStack* origin, const Card* revealedCard);
    // For CanUndo: the cards may go back onto the origin (with the revealed card turned down).
    bool CanTakeBack(CardStack* origin, const std::vector<Card*>& cards, const Card* revealedCard) const;

private:
    Quorvel::Model::PlayerMoveKind kind;
};

} // namespace Quorvel::Controller
