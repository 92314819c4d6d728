#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "view/CardStackView.h"

namespace Quorvel::Controller {
class Card;
class DrawStack;
} // namespace Quorvel::Controller

namespace Quorvel::View {

// The draw pile: the face-down stock as one back picture (another picture while it is empty) and
// the three newest drawn cards fanned out left to right, the newest on top and the only one that
// can be played. Holds three pooled card views per game and rebinds them at every redraw.
class DrawCardStackView final : public CardStackView {
public:
    static constexpr float DEFAULT_SPACING_WIDTH_CARD_RATIO = 0.75f;
    // Drawn cards shown at a time.
    static constexpr int DRAWN_CARD_VIEW_COUNT = 3;

    // --- set in the scene
    // Container of the drawn-card views; carries DrawnCardsLayout.
    Engine::Ref<Engine::RectTransform> DrawnCardRT;
    // The face-down stock; gets the skin's back picture.
    Engine::Ref<Engine::Image> DrawCard;
    // Shown while the stock is empty.
    Engine::Ref<Engine::Image> DrawCardEmpty;
    Engine::Ref<Engine::HorizontalLayoutGroup> DrawnCardsLayout;
    Engine::Ref<Engine::LayoutElement> DrawCardSize;
    Engine::Ref<Engine::LayoutElement> DrawCardSizeEmpty;

    // --- settings
    // Share of the card width by which neighbouring drawn cards overlap (0 to 1).
    float SpacingWidthCardRatio = DEFAULT_SPACING_WIDTH_CARD_RATIO;

    // The drawn-card views, in the order they were taken from the pool.
    std::vector<Engine::Ref<View::CardView>> DrawnCards;

    // Stores the stack if one is given and forgets the cached pile.
    void SetController(Controller::CardStack* _cardStack) override;
    // (Re)creates the three drawn-card views from the pool.
    void SetupDrawStackView();
    // Sizes the stock pictures, the drawn-card views and their overlap.
    void ResizeCards(Engine::Vector2 cardSize);
    // The draw, bound in the scene to the control the player taps to draw.
    void OnClickDraw();
    // The first shown drawn-card view whose card equals `card`, or none.
    CardView* GetCardView(const Controller::Card* card) const;
    // Brings `cardToGet` to the front of the fan and redraws.
    void SetCardAsNext(const Controller::Card* cardToGet);
    // Redraws the stock pictures and the drawn cards.
    void UpdateCards() override;

    Controller::DrawStack* DrawStack();
    // The stock's place on screen (the DrawCard picture's rectangle), or none.
    Engine::RectTransform* DrawStackRect() const;

private:
    bool ShownViewsAreLastSiblingsInOrder(std::size_t shown) const;

    Controller::DrawStack* drawStack = nullptr;
};

} // namespace Quorvel::View
