#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace Quorvel::Controller {
class Card;
class CardStack;
} // namespace Quorvel::Controller

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::View {

// An undo flies its cards back as a move flies them forward: where every card is shown is noted
// before the undo, and the cards that land back in a column, the fan or a foundation fly there from
// where they were (cards turned back out of the stock, from the stock); a card going back into the
// stock is shown gliding there face down. The flights do not hold input up:
// the next undo lands them at once (GameManager::UndoMove brings every card in motion home first).
class UndoFlight {
public:
    struct Shown {
        const Controller::Card* Card = nullptr;
        const Controller::CardStack* Stack = nullptr;
        Engine::Vector2 At;
    };
    struct Snapshot {
        std::vector<Shown> Cards;
        // The fan's cards (the stock's turned cards), newest last.
        std::vector<const Controller::Card*> Drawn;
    };

    // The stack and screen point of every card shown on the board.
    static Snapshot Take(const Manager::GameManager& manager);
    // After the undo and the redraw: flies each column's returned run (its deepest card that was
    // in another stack, with the cards lying on it), a foundation's or the fan's returned card from
    // where it was shown, for `seconds`.
    static void FlyBack(Manager::GameManager& manager, const Snapshot& before, float seconds);
};

} // namespace Quorvel::View
