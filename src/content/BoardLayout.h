#pragma once

#include <array>

#include "content/SceneValues.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Content {

// The board's objects as BoardLayoutBuilder makes them, before any game component is attached.
struct BoardLayout {
    struct Foundation {
        Engine::Ref<Engine::SceneObject> Root;
        Engine::Ref<Engine::LayoutElement> Layout;
        Engine::Ref<Engine::Image> Outline;
        Engine::Ref<Engine::SceneObject> DropHighlight;
    };
    struct Column {
        Engine::Ref<Engine::SceneObject> Root;
        Engine::Ref<Engine::VerticalLayoutGroup> Layout;
        Engine::Ref<Engine::LayoutElement> Element;
        Engine::Ref<Engine::LayoutElement> EmptyCard;
        Engine::Ref<Engine::Image> EmptyCardImage;
        Engine::Ref<Engine::RectTransform> AimingPoint;
        Engine::Ref<Engine::SceneObject> DropHighlight;
    };
    struct DrawPile {
        Engine::Ref<Engine::SceneObject> Root;
        Engine::Ref<Engine::RectTransform> DrawnCardRT;
        Engine::Ref<Engine::HorizontalLayoutGroup> DrawnCardsLayout;
        Engine::Ref<Engine::Image> DrawCard;
        Engine::Ref<Engine::Image> DrawCardEmpty;
        Engine::Ref<Engine::LayoutElement> DrawCardSize;
        Engine::Ref<Engine::LayoutElement> DrawCardSizeEmpty;
        Engine::Ref<Engine::Button> StockButton;
        Engine::Ref<Engine::Button> EmptyStockButton;
    };
    struct BarButton {
        Engine::Ref<Engine::Button> Button;
        Engine::Ref<Engine::Label> Label;
        // The drawn icon above the caption, for the icon buttons.
        Engine::Ref<Engine::Image> Icon;
    };

    Engine::Ref<Engine::Canvas> BoardCanvas;
    Engine::Ref<Engine::Canvas> LockerCanvas;
    // Stretched over the canvas, behind everything; the felt tiles go under it.
    Engine::Ref<Engine::SceneObject> Felt;
    Engine::Ref<Engine::RectTransform> PlayZone;
    Engine::Ref<Engine::RectTransform> BoardFrame;
    Engine::Ref<Engine::RectTransform> CardSample;
    Engine::Ref<Engine::RectTransform> DraggedCardRect;
    std::array<Foundation, SceneValues::FOUNDATION_COUNT> Foundations;
    std::array<Column, SceneValues::COLUMN_COUNT> Columns;
    DrawPile Pile;
    BarButton NewGame;
    BarButton Undo;
    // Open the collection of win animations and the sound menu.
    BarButton Collection;
    BarButton Sound;
    // Shows the next move of a winning line.
    BarButton Hint;
};

} // namespace Content
