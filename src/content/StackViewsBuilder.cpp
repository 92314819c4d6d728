/*
 * Adds the stack views to the objects of a finished board layout and connects each view to the
 * parts of its place. Foundations also get two card views cloned from the template, while columns
 * and the draw pile only receive references and spacing values. The stock buttons are bound last,
 * to the draw pile view they drive. The returned references are in the layout's order, so index i
 * names the same place in both.
 */
#include "content/StackViewsBuilder.h"

#include "content/UiFactory.h"
#include "view/CardView.h"

namespace Content {

using Quorvel::View::AceCardStackView;
using Quorvel::View::BotCardStackView;
using Quorvel::View::CardView;
using Quorvel::View::DrawCardStackView;

StackViewsBuilder::Views StackViewsBuilder::Build(Engine::Scene& scene, const BoardLayout& layout,
                                                  const std::shared_ptr<const Engine::Template>& cardView) {
    Views views;
    for (std::size_t i = 0; i < views.Foundations.size(); ++i) {
        // The template is dereferenced here without a check, so the caller must pass one. The
        // layout must also have a place for every slot in the views' arrays.
        views.Foundations[i] = &BuildFoundation(scene, layout.Foundations[i], *cardView);
    }
    for (std::size_t i = 0; i < views.Columns.size(); ++i) {
        views.Columns[i] = &BuildColumn(layout.Columns[i]);
    }
    views.DrawPile = &BuildDrawPile(layout.Pile);
    return views;
}

AceCardStackView& StackViewsBuilder::BuildFoundation(Engine::Scene& scene,
                                                     const BoardLayout::Foundation& place,
                                                     const Engine::Template& cardView) {
    Engine::SceneObject& root = *place.Root;
    // The card beneath lies behind the top card, out of the layout; the top card is in the
    // foundation's layout, so that it comes back in place after a drag.
    Engine::SceneObject& under = scene.Instantiate(cardView, &root);
    under.SetName("CardViewUnder");
    // Both card views start hidden, so a new foundation shows no card.
    under.SetActive(false);
    Engine::SceneObject& top = scene.Instantiate(cardView, &root);
    top.SetName("CardView");
    top.SetActive(false);
    CardView* underView = under.GetComponent<CardView>();
    if (underView != nullptr && underView->LayoutElement) {
        underView->LayoutElement->SetIgnoreLayout(true);
    }
    // Since the layout skips this card, it has to fill the foundation through its own rectangle.
    UiFactory::Stretch(under.Transform());

    auto& view = root.AddComponent<AceCardStackView>();
    view.CardView = top.GetComponent<CardView>();
    // Null if the template carries no CardView, the case the check above allows for.
    view.CardViewUnder = underView;
    view.LayoutElement = place.Layout;
    view.DropHighlight = place.DropHighlight;
    return view;
}

BotCardStackView& StackViewsBuilder::BuildColumn(const BoardLayout::Column& place) {
    auto& view = place.Root->AddComponent<BotCardStackView>();
    // The same spacing is used for carried cards, through SPACING_WHEN_DRAGGING; changing one
    // alone would make a run jump when picked up.
    view.VerticalSpacing = SceneValues::COLUMN_VERTICAL_SPACING;
    view.WidthHeightRatio = SceneValues::CARD_RATIO;
    view.VerticalLayout = place.Layout;
    view.LayoutElement = place.Element;
    view.EmptyCard = place.EmptyCard;
    view.AimingPoint = place.AimingPoint;
    view.DropHighlight = place.DropHighlight;
    return view;
}

DrawCardStackView& StackViewsBuilder::BuildDrawPile(const BoardLayout::DrawPile& place) {
    auto& view = place.Root->AddComponent<DrawCardStackView>();
    view.DrawnCardRT = place.DrawnCardRT;
    view.DrawCard = place.DrawCard;
    view.DrawCardEmpty = place.DrawCardEmpty;
    view.DrawnCardsLayout = place.DrawnCardsLayout;
    view.DrawCardSize = place.DrawCardSize;
    view.DrawCardSizeEmpty = place.DrawCardSizeEmpty;
    view.SpacingWidthCardRatio = SceneValues::DRAWN_CARD_OVERLAP;
    // The listeners capture this reference by value, not the local `view`, and test it on each
    // click, so a click does nothing once the reference is empty.
    Engine::Ref<DrawCardStackView> pile(&view);
    // The stock and its used-up picture share one action: a click on either calls OnClickDraw, and
    // the view decides what follows. Both buttons must be set in the layout, as they are used
    // unchecked.
    for (const Engine::Ref<Engine::Button>& button : {place.StockButton, place.EmptyStockButton}) {
        button->OnClick().AddListener([pile] {
            if (pile) {
                pile->OnClickDraw();
            }
        });
    }
    return view;
}

} // namespace Content
