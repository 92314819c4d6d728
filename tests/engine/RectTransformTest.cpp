/*
 * Checks how rectangles are placed from anchors, pivot, size and parent, and how points pass
 * between local, world and screen space. Each test builds a canvas in a fixed scene, hangs
 * rectangles under it with MakeRect or CreateObject, changes their transforms and compares the
 * result with values worked out by hand. The canvas tests cover the scale taken from the screen
 * size, and the later ones cover moving a rectangle to another parent and setting its position
 * directly. World coordinates here match screen pixels, with y pointing up.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/ui/RectUtility.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {
// The text names the step that failed, as one test calls this several times. The tolerance leaves
// room for float rounding in rotated and scaled chains.
void ExpectNear(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.X, want.X, 1e-3) << what;
    EXPECT_NEAR(got.Y, want.Y, 1e-3) << what;
}
} // namespace

TEST(RectTransform, AnchorsPivotAndSizeGivePlacement) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& panel = f.MakeRect(canvas, "panel", 100, 200, 400, 300);
    SceneObject& child = f.Scene.CreateObject("child", &panel);
    RectTransform& r = child.Transform();
    // Stretch over the right half of the panel, inset by 10 on each side.
    r.SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    // The size delta is added to the anchor span: 0.5 * 400 - 20 = 180 wide and 300 - 20 = 280
    // high.
    r.SetSizeDelta({-20, -20});
    r.SetPivot({0, 1});
    // With the pivot at the top left, the offset counts from the top-left corner of the anchor
    // area, (300, 500), which gives (310, 490).
    r.SetAnchoredPosition({10, -10});
    EXPECT_EQ(r.Size(), Vector2(180, 280));
    ExpectNear(r.Position(), {100 + 200 + 10, 200 + 300 - 10}, "pivot at the top-left of the inset area");
    // The anchors stay, so the wanted width is reached through the delta: the span is 200, and 50
    // - 200 = -150.
    r.SetSizeWithCurrentAnchors(Axis::Horizontal, 50);
    EXPECT_FLOAT_EQ(r.Width(), 50);
    EXPECT_FLOAT_EQ(r.AnchorMin().X, 0.5f) << "anchors kept";
    EXPECT_FLOAT_EQ(r.SizeDelta().X, 50 - 200);

    // The span grows to 0.5 * 600 = 300 while the delta stays at -150, so the width becomes 150.
    // The height does not change.
    panel.Transform().SetSizeDelta({600, 300});
    EXPECT_FLOAT_EQ(r.Height(), 280);
    EXPECT_FLOAT_EQ(r.Width(), 50 + 100) << "stretch follows the parent";
}

TEST(RectTransform, CanvasScalerMatchesWidthOrHeight) {
    struct Case {
        int Width, Height;
        float Match;
        float Scale;
    };
    // Match 0 follows the width (540 / 1080 = 0.5) and match 1 the height (2400 / 1920 = 1.25).
    // Halfway is the geometric mean, not the plain average: sqrt(2 * 1) = 1.414, where the average
    // would be 1.5.
    for (Case c : {Case{540, 960, 0.0f, 0.5f}, Case{1080, 2400, 0.0f, 1.0f}, Case{1080, 2400, 1.0f, 1.25f},
                   Case{2160, 1920, 0.5f, 1.41421356f}}) {
        FixedScene f;
        f.Scene.GetScreen().SetSize(c.Width, c.Height);
        SceneObject& canvasObject = f.Scene.CreateObject("canvas");
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvas.SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4) << c.Width << "x" << c.Height;
        EXPECT_EQ(canvas.PixelRect().Size(), Vector2(c.Width, c.Height));
        Vector2 corners[4];
        canvasObject.Transform().GetWorldCorners(corners);
        ExpectNear(corners[0], {0, 0}, "canvas covers the screen");
        ExpectNear(corners[2], {static_cast<float>(c.Width), static_cast<float>(c.Height)},
                   "canvas covers the screen");
    }
}

TEST(RectTransform, ScreenChangeRefitsCanvas) {
    FixedScene f;
    SceneObject& canvasObject = f.MakeCanvas();
    f.Scene.Frame();
    // At scale 0.5 the canvas must still measure 1080 x 1920 in its own units, since 540 / 0.5 =
    // 1080; the check comes after another frame.
    f.Scene.GetScreen().SetSize(540, 960);
    f.Scene.Frame();
    EXPECT_FLOAT_EQ(canvasObject.GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    EXPECT_EQ(canvasObject.Transform().Size(), Vector2(1080, 1920));
}

TEST(RectTransform, ConversionsWithRotationScaleAndPivot) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& parent = f.MakeRect(canvas, "parent", 300, 400, 200, 100);
    parent.Transform().SetLocalScale({2, 2});
    SceneObject& card = f.Scene.CreateObject("card", &parent);
    RectTransform& r = card.Transform();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetSizeDelta({40, 20});
    // A pivot at a quarter of the width and half the height puts the local origin 10 from the left
    // edge and 10 from the bottom edge.
    r.SetPivot({0.25f, 0.5f});
    r.SetAnchoredPosition({50, 50});
    r.SetLocalRotation(90);
    r.SetLocalScale({1, 0.5f});

    // Pivot: parent corner (300, 400) + 2 * (50, 50).
    ExpectNear(r.Position(), {400, 500}, "world position of the pivot");
    ExpectNear(RectUtility::WorldToScreenPoint(r.Position()), {400, 500}, "overlay: world is screen");
    // The local point (x, y) maps to pivot + 2 * rot90(x, 0.5 y) = pivot + 2 * (-0.5 y, x).
    Vector2 local{30, 10};
    Vector2 world = r.TransformPoint(local);
    ExpectNear(world, {400 - 10, 500 + 60}, "local to world");
    Vector2 back;
    ASSERT_TRUE(RectUtility::ScreenPointToLocalPointInRectangle(r, world, back));
    ExpectNear(back, local, "screen to local");

    // The rect spans x in [-10, 30], y in [-10, 10] locally.
    struct Probe {
        Vector2 Local;
        bool Inside;
    };
    // The outside probes lie one unit beyond an edge, and (29, 9) lies one unit inside two of
    // them.
    for (Probe p : {Probe{{0, 0}, true}, Probe{{29, 9}, true}, Probe{{-11, 0}, false}, Probe{{0, 11}, false},
                    Probe{{31, 0}, false}}) {
        EXPECT_EQ(RectUtility::RectangleContainsScreenPoint(r, r.TransformPoint(p.Local)), p.Inside)
            << p.Local.ToString();
    }

    // A zero scale squashes the rectangle to a line, so there is no way back from screen to local.
    // The conversion must report failure and leave its output as it was, and even the pivot counts
    // as outside.
    r.SetLocalScale({0, 1});
    Vector2 untouched{-1, -1};
    EXPECT_FALSE(RectUtility::ScreenPointToLocalPointInRectangle(r, {0, 0}, untouched));
    EXPECT_EQ(untouched, Vector2(-1, -1));
    EXPECT_FALSE(RectUtility::RectangleContainsScreenPoint(r, r.Position()));
}

TEST(RectTransform, ReparentingKeepsWorldPlacementOrLocalValues) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& column = f.MakeRect(canvas, "column", 100, 1000, 200, 800);
    column.Transform().SetLocalRotation(30);
    SceneObject& layer = f.MakeRect(canvas, "layer", 0, 0, 1080, 1920);
    layer.Transform().SetLocalScale({0.5f, 0.5f});
    SceneObject& card = f.MakeRect(column, "card", 20, 300, 100, 160);
    Vector2 before[4];
    card.Transform().GetWorldCorners(before);

    // Keeping the world place means new local values: the new parent is scaled by 0.5 and not
    // turned, so the card needs scale 2 and takes over the column's 30 degrees itself.
    card.SetParent(&layer, true);
    Vector2 after[4];
    card.Transform().GetWorldCorners(after);
    for (int i = 0; i < 4; ++i) {
        ExpectNear(after[i], before[i], "corner kept on screen");
    }
    EXPECT_NEAR(card.Transform().LocalRotation(), 30, 1e-3);
    EXPECT_NEAR(card.Transform().LocalScale().X, 2, 1e-4);

    // Puts the card back under the column with its first local values, so the second move starts
    // from known numbers.
    card.Transform().SetParent(&column.Transform(), false);
    card.Transform().SetLocalRotation(0);
    card.Transform().SetLocalScale({1, 1});
    card.Transform().SetAnchoredPosition({20, 300});
    card.SetParent(&layer, false);
    EXPECT_EQ(card.Transform().AnchoredPosition(), Vector2(20, 300)) << "local values kept";
    EXPECT_EQ(&card.Transform().Root(), &canvas.Transform());
}

TEST(RectTransform, LocalAndWorldPositionSetters) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& layer = f.MakeRect(canvas, "layer", 50, 60, 500, 500);
    SceneObject& card = f.MakeRect(layer, "card", 0, 0, 10, 10);
    RectTransform& r = card.Transform();
    r.SetPosition({300, 310});
    ExpectNear(r.Position(), {300, 310}, "world set");
    // The parent's corner is at (50, 60), so 300 - 50 and 310 - 60 both give 250.
    ExpectNear(r.LocalPosition(), {250, 250}, "local is relative to the parent's pivot (its corner here)");
    r.SetLocalPosition({0, 0});
    ExpectNear(r.Position(), {50, 60}, "at the parent's pivot");
}
