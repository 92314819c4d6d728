#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "view/CardStackView.h"

namespace Quorvel::Controller {
class BotStack;
class Card;
} // namespace Quorvel::Controller

namespace Quorvel::View {

// One tableau column: every card of the column as an overlapping run of pooled card views, laid
// out top to bottom, with a placeholder while it is empty and an aiming point where flights into
// the column land.
class BotCardStackView final : public CardStackView {
public:
    static constexpr int DEFAULT_VERTICAL_SPACING = 20;
    static constexpr float DEFAULT_WIDTH_HEIGHT_RATIO = 1.596f;

    // --- settings
    // Pixels of each covered card that stay visible.
    int VerticalSpacing = DEFAULT_VERTICAL_SPACING;
    // Card height divided by card width (0.5 to 2.0), for the overlap.
    float WidthHeightRatio = DEFAULT_WIDTH_HEIGHT_RATIO;

    // --- set in the scene
    Engine::Ref<Engine::VerticalLayoutGroup> VerticalLayout;
    // The column's preferred width; the game manager sets it to the card width.
    Engine::Ref<Engine::LayoutElement> LayoutElement;
    // Placeholder shown while the column is empty.
    Engine::Ref<Engine::LayoutElement> EmptyCard;
    // Where flights into the column land.
    Engine::Ref<Engine::RectTransform> AimingPoint;

    // Stores the stack if one is given and forgets the cached column.
    void SetController(Controller::CardStack* _cardStack) override;
    // The first view whose card equals `card` (same rank and suit), or none.
    CardView* GetCardView(const Controller::Card* card) const;
    // Redraws the column from its stack.
    void UpdateCards() override;
    // Places each view at (0, -index x VerticalSpacing); an alternative to the layout group.
    void UpdateCardsPos() override;

    Controller::BotStack* BotStack();
    const std::vector<Engine::Ref<View::CardView>>& CardViewsList() const { return CardViews; }

private:
    void GenerateCardViews();
    void RemoveCardViews();
    void UpdateCardViews();
    bool ViewsAreLastSiblingsInOrder();

    Controller::BotStack* botStack = nullptr;
};

} // namespace Quorvel::View
