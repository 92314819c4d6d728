/*
 * Make hands BuildCardView to the engine's template as the recipe for one card. The recipe sizes
 * the root, adds the turning faces, the tap surface and the layer for carried cards, then stores
 * references to them in the view and leaves the root inactive. Child order matters, since later
 * siblings are drawn over earlier ones.
 */
#include "content/CardViewTemplate.h"

#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "view/CardView.h"

namespace Content {

namespace {

constexpr float CARD_WIDTH = SceneValues::CardWidthFor(SceneValues::BOARD_WIDTH);
constexpr float CARD_HEIGHT = CARD_WIDTH * SceneValues::CARD_RATIO;

Engine::Image& TurningImage(Engine::SceneObject& root, const char* name) {
    Engine::SceneObject& object = root.GetScene().CreateObject(name, &root);
    Engine::RectTransform& rect = object.Transform();
    // The anchors meet at the middle horizontally and span the parent vertically: the width comes
    // from the size delta alone, while a height delta of 0 means exactly the parent's height. The
    // width can therefore shrink about the centre without touching the height.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({CARD_WIDTH, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return UiFactory::AddImage(object, Engine::Color::White(), false);
}

void BuildCardView(Engine::SceneObject& root) {
    Engine::Scene& scene = root.GetScene();
    Engine::RectTransform& rect = root.Transform();
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});

    auto& view = root.AddComponent<Quorvel::View::CardView>();
    auto& element = root.AddComponent<Engine::LayoutElement>();

    Engine::Image& back = TurningImage(root, "BackImage");
    Engine::Image& front = TurningImage(root, "FrontImage");

    // Created after both faces, so the clear image takes the tap whichever face is showing; the
    // faces themselves are built not to catch presses.
    Engine::SceneObject& buttonObject = UiFactory::Stretched(scene, root, "AutoMoveButton");
    UiFactory::AddImage(buttonObject, Engine::Color::Clear(), true);
    auto& button = buttonObject.AddComponent<Engine::Button>();

    Engine::SceneObject& carried = UiFactory::Stretched(scene, root, "CardStackLayout");
    auto& carriedLayout = UiFactory::AddGroup<Engine::VerticalLayoutGroup>(carried, 0.0f, true, false);
    // The carried cards keep the height their column gave them: the run hangs far below this card,
    // and a group that sized them would squeeze them into its own height, one on top of the other.
    carriedLayout.SetChildControlHeight(false);

    view.FrontImage = &front;
    view.BackImage = &back;
    view.AutoMoveButton = &button;
    view.RootTransform = &rect;
    view.LayoutElement = &element;
    view.CardStackLayout = &carriedLayout;
    view.FlipAnimationTime = SceneValues::FLIP_ANIMATION_TIME;
    view.SpacingWhenDragging = SceneValues::SPACING_WHEN_DRAGGING;
    view.DragLiftScale = SceneValues::DRAG_LIFT_SCALE;

    root.SetActive(false);
}

} // namespace

std::shared_ptr<const Engine::Template> CardViewTemplate::Make() {
    return Engine::Template::Make<Quorvel::View::CardView>("CardView", BuildCardView);
}

} // namespace Content
