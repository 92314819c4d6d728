#pragma once

#include <optional>

#include "controller/Card.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutElement.h"
#include "view/CardStackView.h"

namespace Quorvel::Controller {
class AceStack;
}

namespace Quorvel::View {

// One foundation: its top card in CardView and, beneath it, the card one rank lower in
// CardViewUnder, which shows through while the top card is dragged away or flies off. Both card
// views are fixed parts of the foundation, never pooled.
class AceCardStackView final : public CardStackView {
public:
    // --- set in the scene
    Engine::Ref<View::CardView> CardView;
    Engine::Ref<View::CardView> CardViewUnder;
    Engine::Ref<Engine::LayoutElement> LayoutElement;

    // Stores the stack, gives both card views the current skin and remembers a foundation.
    void SetController(Controller::CardStack* _cardStack) override;
    // Shows the top card and the card beneath.
    void UpdateCards() override;
    // The top card view's and the foundation's preferred size become the card size.
    void ResizeCards(Engine::Vector2 cardSize);

    Controller::AceStack* AceStack() const { return aceStack; }

private:
    Controller::AceStack* aceStack = nullptr;
    // The card CardViewUnder shows: derived from the top card, not taken from the stack.
    std::optional<Controller::Card> cardUnder;
};

} // namespace Quorvel::View
