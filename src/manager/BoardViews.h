#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Quorvel::Controller {
class Card;
class CardStack;
class Game;
} // namespace Quorvel::Controller

namespace Quorvel::View {
class AceCardStackView;
class BotCardStackView;
class CardStackView;
class CardView;
class DrawCardStackView;
} // namespace Quorvel::View

namespace Quorvel::Manager {

// The bookkeeping of the board's stack views: the seven column views, the four foundation views
// and the draw pile view, bound to the stacks of each new game, searched for the view of a card or
// a stack, redrawn after every change and sized once the card size is known. Each walk over the
// three lists lives here, in one place.
//
// Part of the game manager, whose scene-set view lists it reads by reference, so that the scene
// may fill them after the manager exists.
class BoardViews {
public:
    BoardViews(const std::vector<Engine::Ref<View::BotCardStackView>>& columns,
               const std::vector<Engine::Ref<View::AceCardStackView>>& foundations,
               const Engine::Ref<View::DrawCardStackView>& drawPile)
        : columns(columns), foundations(foundations), drawPile(drawPile) {}
    BoardViews(const BoardViews&) = delete;
    BoardViews& operator=(const BoardViews&) = delete;

    // Gives each view the game's stack at its index, and the draw pile view the draw pile (then
    // sets it up). A group of views whose count differs from the game's stacks is left unbound,
    // with an error line.
    void SetupCardStacks(Controller::Game& game) const;
    // The view that shows the card: the draw pile's, else a column's, else a foundation's top card;
    // none when no view shows it.
    View::CardView* GetCardView(const Controller::Card* card) const;
    // The view of the stack (same kind and position): the draw pile, a column, a foundation; or none.
    View::CardStackView* GetCardStackView(const Controller::CardStack* cardStack) const;
    // Redraws every stack view: columns, foundations, then the draw pile.
    void UpdateCardStackView() const;
    // Applies the card size to the draw pile, the columns' widths and the foundations, when the
    // draw pile view and at least one column view exist.
    void SetupDrawnCardSize(Engine::Vector2 cardSize) const;

private:
    const std::vector<Engine::Ref<View::BotCardStackView>>& columns;
    const std::vector<Engine::Ref<View::AceCardStackView>>& foundations;
    const Engine::Ref<View::DrawCardStackView>& drawPile;
};

} // namespace Quorvel::Manager
