/*
 * Builds a fixed tree of layout groups, images and buttons under one canvas, then lets a caller
 * run frames over it and count the quads it yields. The constructor does all the building and uses
 * one card builder for the columns, the fan and the foundations. The struct keeps a reference to
 * the scene and raw pointers to its objects, so it must not be used after the scene is gone.
 */
#pragma once

// A scene shaped like the board, for benchmarks and the idle window demo: seven columns of 19 to 7
// cards, the draw pile's fan, four foundations of two cards, four buttons (about 300 images).

#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace EngineTest {

using namespace Engine;

constexpr float CARD_WIDTH = 140.0f;
// 140 * 1.596 = 223.44, which the 223-pixel-high pictures match to the whole pixel.
constexpr float CARD_HEIGHT = CARD_WIDTH * 1.596f;

// Stands in for a card view at rest: every frame it rewrites its two image widths, as the game's
// turning step does, which changes nothing.
class RestingCard : public Behaviour {
public:
    // Both are assigned by Card right after the component is added. Update dereferences them, so
    // no frame may run before that.
    RectTransform* Front = nullptr;
    RectTransform* Back = nullptr;

protected:
    void Update() override {
        float w = Transform().Width();
        // The front takes the card's full width and the back none, as for a card lying face up. In
        // a slot 140 wide these are the sizes Card already gave them.
        Front->SetSizeWithCurrentAnchors(Axis::Horizontal, w);
        Back->SetSizeWithCurrentAnchors(Axis::Horizontal, 0.0f);
    }
};

struct BoardScene {
    Scene& TheScene;
    std::shared_ptr<Picture> Face = std::make_shared<Picture>(140, 223, Picture::Pack(240, 240, 230));
    std::shared_ptr<Picture> BackPicture = std::make_shared<Picture>(140, 223, Picture::Pack(150, 30, 40));
    // In building order, longest first: Columns[0] has 19 cards, Columns[6] has 7.
    std::vector<SceneObject*> Columns;
    SceneObject* Dragged = nullptr;

    // Builds a face-up card from a back, a front, a button over both and an empty carry area. It
    // sets a preferred height but no width: the caller's layout group or stretching must supply
    // that.
    SceneObject& Card(SceneObject& parent) {
        SceneObject& card = TheScene.CreateObject("card", &parent);
        card.AddComponent<LayoutElement>().SetPreferredHeight(CARD_HEIGHT);
        SceneObject& back = TheScene.CreateObject("back", &card);
        // Both x anchors sit at 0.5, so the image's width is its size delta alone, while the y
        // anchors make its height follow the card. RestingCard relies on this to set widths
        // independently.
        back.Transform().SetAnchors({0.5f, 0}, {0.5f, 1});
        back.Transform().SetSizeDelta({0, 0});
        back.AddComponent<Image>().SetPicture(BackPicture);
        SceneObject& front = TheScene.CreateObject("front", &card);
        front.Transform().SetAnchors({0.5f, 0}, {0.5f, 1});
        front.Transform().SetSizeDelta({CARD_WIDTH, 0});
        front.AddComponent<Image>().SetPicture(Face);
        SceneObject& button = TheScene.CreateObject("button", &card);
        button.Transform().StretchToParent();
        // The clear tint lets the button cover the whole card without hiding the front.
        button.AddComponent<Image>().SetTint(Color::Clear());
        button.AddComponent<Button>();
        SceneObject& carry = TheScene.CreateObject("carry", &card);
        carry.Transform().StretchToParent();
        auto& carryLayout = carry.AddComponent<VerticalLayoutGroup>();
        // 16 - 223.44 = -207.44, so full-height cards carried here would overlap, each starting 16
        // below the one before.
        carryLayout.SetSpacing(16 - CARD_HEIGHT);
        carryLayout.SetPadding({0, 0, 16, 0});
        carryLayout.SetChildControlWidth(true);
        carryLayout.SetChildControlHeight(true);
        carryLayout.SetChildForceExpandWidth(true);
        auto& rest = card.AddComponent<RestingCard>();
        rest.Front = &front.Transform();
        rest.Back = &back.Transform();
        return card;
    }

    explicit BoardScene(Scene& scene) : TheScene(scene) {
        BuildScope scope(TheScene);
        SceneObject& canvas = TheScene.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& felt = TheScene.CreateObject("felt", &canvas);
        felt.Transform().StretchToParent();
        felt.AddComponent<Image>().SetTint({0.1f, 0.4f, 0.2f, 1});

        SceneObject& top = TheScene.CreateObject("top", &canvas);
        // Anchors and pivot sit on the canvas's top edge: the row hangs 40 below it and is 40
        // narrower, 20 on each side.
        top.Transform().SetAnchors({0, 1}, {1, 1});
        top.Transform().SetPivot({0.5f, 1});
        top.Transform().SetSizeDelta({-40, CARD_HEIGHT});
        top.Transform().SetAnchoredPosition({0, -40});
        auto& topRow = top.AddComponent<HorizontalLayoutGroup>();
        topRow.SetSpacing(12);
        topRow.SetChildControlWidth(true);
        topRow.SetChildControlHeight(true);
        SceneObject& stock = TheScene.CreateObject("stock", &top);
        auto& stockSize = stock.AddComponent<LayoutElement>();
        stockSize.SetPreferredWidth(CARD_WIDTH);
        stockSize.SetPreferredHeight(CARD_HEIGHT);
        stock.AddComponent<Image>().SetPicture(BackPicture);
        SceneObject& drawn = TheScene.CreateObject("drawn", &top);
        drawn.AddComponent<LayoutElement>().SetPreferredWidth(CARD_WIDTH * 1.5f);
        auto& fan = drawn.AddComponent<HorizontalLayoutGroup>();
        // A spacing of -105 moves each 140-wide card 35 to the right. Three cards span 140 + 2 *
        // 35 = 210, exactly the 1.5 card widths reserved above.
        fan.SetSpacing(-CARD_WIDTH * 0.75f);
        fan.SetChildControlWidth(true);
        fan.SetChildControlHeight(true);
        for (int i = 0; i < 3; ++i) {
            // The fan's group controls its children's widths, so the width Card leaves open is set
            // here.
            Card(drawn).GetComponent<LayoutElement>()->SetPreferredWidth(CARD_WIDTH);
        }
        for (int i = 0; i < 4; ++i) {
            SceneObject& foundation = TheScene.CreateObject("foundation", &top);
            auto& foundationSize = foundation.AddComponent<LayoutElement>();
            foundationSize.SetPreferredWidth(CARD_WIDTH);
            foundationSize.SetPreferredHeight(CARD_HEIGHT);
            for (int k = 0; k < 2; ++k) {
                SceneObject& c = Card(foundation);
                // A foundation has no layout group; stretching makes its two cards cover each
                // other.
                c.Transform().StretchToParent();
            }
        }

        SceneObject& columns = TheScene.CreateObject("columns", &canvas);
        columns.Transform().SetAnchors({0, 0}, {1, 1});
        // The area is 523.44 shorter than the canvas. With a centred pivot and the shift of 40
        // down, 301.72 stays free above and 221.72 below, enough for the top row (40 + 223.44) and
        // the button bar (20 + 140).
        columns.Transform().SetSizeDelta({-40, -(CARD_HEIGHT + 300)});
        columns.Transform().SetAnchoredPosition({0, -40});
        auto& row = columns.AddComponent<HorizontalLayoutGroup>();
        row.SetSpacing(10);
        row.SetChildControlWidth(true);
        row.SetChildControlHeight(true);
        row.SetChildForceExpandHeight(true);
        // These add up to 91 cards; with 3 in the fan and 8 on the foundations the scene has 102,
        // each with three images.
        const int counts[7] = {19, 17, 15, 13, 11, 9, 7};
        for (int count : counts) {
            SceneObject& column = TheScene.CreateObject("column", &columns);
            auto& size = column.AddComponent<LayoutElement>();
            size.SetPreferredWidth(CARD_WIDTH);
            // Columns take no share of spare width, so the row needs 7 * 140 + 6 * 10 = 1040.
            size.SetFlexibleWidth(0);
            auto& stack = column.AddComponent<VerticalLayoutGroup>();
            // Each card starts 30 below the one before, so 19 cards need 223.44 + 18 * 30 =
            // 763.44.
            stack.SetSpacing(-(CARD_HEIGHT - 30));
            stack.SetChildControlWidth(true);
            stack.SetChildControlHeight(true);
            stack.SetChildForceExpandWidth(true);
            for (int k = 0; k < count; ++k) {
                Card(column);
            }
            Columns.push_back(&column);
        }

        SceneObject& bar = TheScene.CreateObject("bar", &canvas);
        bar.Transform().SetAnchors({0, 0}, {1, 0});
        bar.Transform().SetPivot({0.5f, 0});
        bar.Transform().SetSizeDelta({-40, 140});
        bar.Transform().SetAnchoredPosition({0, 20});
        auto& buttons = bar.AddComponent<HorizontalLayoutGroup>();
        buttons.SetSpacing(20);
        buttons.SetChildControlWidth(true);
        buttons.SetChildControlHeight(true);
        // The buttons have no LayoutElement; forced expansion makes them fill the bar, less three
        // gaps of 20.
        buttons.SetChildForceExpandWidth(true);
        buttons.SetChildForceExpandHeight(true);
        for (const char* name : {"New game", "Undo", "Animations", "Sound"}) {
            SceneObject& b = TheScene.CreateObject(name, &bar);
            b.AddComponent<Image>().SetTint({0.2f, 0.2f, 0.25f, 1});
            b.AddComponent<Button>();
            SceneObject& caption = TheScene.CreateObject("caption", &b);
            caption.Transform().StretchToParent();
            caption.AddComponent<Label>().SetText(name);
        }

        Dragged = &TheScene.CreateObject("dragged", &canvas);
        Dragged->Transform().StretchToParent();
    }

    void Warm() {
        // Lets first updates and layout passes happen before anything is measured.
        for (int i = 0; i < 5; ++i) {
            TheScene.Frame();
        }
    }

    // What the renderer does before rasterising: one quad per visible graphic.
    int BuildQuads() {
        RenderContext context;
        int n = 0;
        for (const DrawItem& item : TheScene.DrawList()) {
            GraphicQuad quad;
            // Labels are ruled out before BuildQuad is called, so the four captions never count;
            // neither does a graphic whose BuildQuad returns false.
            if (item.Item->IsActiveAndEnabled() && dynamic_cast<Label*>(item.Item) == nullptr &&
                item.Item->BuildQuad(quad, context)) {
                ++n;
            }
        }
        return n;
    }
};

} // namespace EngineTest
