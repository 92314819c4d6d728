#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::Controller {
class CardStack;
}

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::View {

class CardView;

// Shows one stack of the rules and redraws itself from it. The game manager binds it to a stack
// once per game and asks it to redraw after every change; the view never changes the game.
class CardStackView : public Engine::Behaviour {
public:
    // Stores the stack if one is given; none leaves the previous one.
    virtual void SetController(Controller::CardStack* _cardStack);
    void UpdateStack() { UpdateCards(); }
    // Base: gives every held card view back to its pool.
    virtual void UpdateCards();
    // Base: nothing.
    virtual void UpdateCardsPos() {}
    // Stores every view of CardViews back to its own pool and empties the list.
    void ClearCards();

    Controller::CardStack* CardStack() const { return cardStack; }
    void SetCardStack(Controller::CardStack* stack) { cardStack = stack; }
    // The view's own rectangle: the drop area and, for views other than columns, the flight target.
    Engine::RectTransform& RT() { return Transform(); }

    // Shown while a held card would be accepted here; set in the scene, may be missing.
    Engine::Ref<Engine::SceneObject> DropHighlight;
    // The game manager of the board this view is part of; set in the scene. The card views it
    // holds reach the manager through it.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    void ShowDropHighlight(bool shown);
    bool DropHighlightShown() const;

protected:
    // Pooled card views held by this view, in stack order.
    std::vector<Engine::Ref<CardView>> CardViews;

private:
    Controller::CardStack* cardStack = nullptr;
};

} // namespace Quorvel::View
