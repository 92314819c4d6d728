/*
 * Checks the 3D stage that is shown inside a flat rectangle. The first tests cover the maths:
 * rotation order, inverses, nested places and the camera's perspective. The drawing tests then put
 * cards under a stage root, connect a camera and that root to a StageView on a canvas, run a
 * frame, and inspect either the pixels drawn or the quads built. The last test splits a map into
 * position, angles and scale and uses this to move an object between parents. The camera looks
 * along +z, and a StageView needs both of its references set before it is asked to draw.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "engine/math/Affine3D.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/PictureFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/stage/Camera3D.h"
#include "engine/stage/CardQuad3D.h"
#include "engine/stage/StageView.h"
#include "engine/stage/Transform3D.h"
#include "engine/ui/Image.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {
void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.X, want.X, 1e-4) << what;
    EXPECT_NEAR(got.Y, want.Y, 1e-4) << what;
    EXPECT_NEAR(got.Z, want.Z, 1e-4) << what;
}
} // namespace

// Covers the order z, then x, then y in which angles apply, and how a parent's place enters a
// child's.
TEST(Stage, RotationOrderInverseAndHierarchy) {
    ExpectNear(Affine3D::FromTrs({}, {0, 90, 0}, Vector3::One()).Apply({0, 0, 1}), {1, 0, 0},
               "yaw turns +z to +x");
    ExpectNear(Affine3D::FromTrs({}, {90, 0, 0}, Vector3::One()).Apply({0, 1, 0}), {0, 0, 1},
               "pitch turns +y to +z");
    // z first, then x: a point on +x turned 90 about z goes to +y, then 90 about x to +z.
    ExpectNear(Affine3D::FromTrs({}, {90, 0, 90}, Vector3::One()).Apply({1, 0, 0}), {0, 0, 1}, "z then x");
    Affine3D m = Affine3D::FromTrs({1, 2, 3}, {10, 20, 30}, {2, 3, 4});
    Affine3D inverse;
    ASSERT_TRUE(m.Inverse(inverse));
    ExpectNear(inverse.Apply(m.Apply({5, -6, 7})), {5, -6, 7}, "inverse");
    // A zero scale on y flattens space, so the map cannot be undone and Inverse must say so.
    EXPECT_FALSE(Affine3D::FromTrs({}, {}, {1, 0, 1}).Inverse(inverse));

    FixedScene f;
    SceneObject& root = f.Scene.CreateObject("root");
    auto& rootPlace = root.AddComponent<Transform3D>();
    rootPlace.SetLocalPosition({0, 0, 20});
    rootPlace.SetLocalScale({2, 2, 2});
    SceneObject& plain = f.Scene.CreateObject("plain", &root); // no 3D place: does not count
    SceneObject& card = f.Scene.CreateObject("card", &plain);
    auto& place = card.AddComponent<Transform3D>();
    place.SetLocalPosition({1, 0, 0});
    EXPECT_EQ(place.Parent3D(), &rootPlace);
    // The parent's scale doubles the child's offset before its position is added: 2 * 1 = 2
    // across, at depth 20.
    ExpectNear(place.Position(), {2, 0, 20}, "under a scaled parent");
    place.SetPosition({0, 4, 20});
    // Setting works backwards: (0, 4, 20) less the parent's (0, 0, 20), divided by 2, is (0, 2,
    // 0).
    ExpectNear(place.LocalPosition(), {0, 2, 0}, "world position set");
}

TEST(Stage, CameraProjectsInPerspectiveAndCullsBehind) {
    FixedScene f;
    SceneObject& eye = f.Scene.CreateObject("eye");
    eye.AddComponent<Transform3D>();
    auto& camera = eye.AddComponent<Camera3D>();
    // At 90 degrees half the view height equals the depth, so a point 1 across at depth 10
    // projects to 0.1.
    camera.SetFieldOfView(90);
    Vector2 view;
    float depth = 0;
    ASSERT_TRUE(camera.Project({1, 0.5f, 10}, 1.0f, view, depth));
    EXPECT_NEAR(view.X, 0.1f, 1e-5);
    EXPECT_NEAR(view.Y, 0.05f, 1e-5);
    EXPECT_NEAR(depth, 10, 1e-5);
    // The field of view is vertical: an aspect of 2 doubles the width seen and halves x to 0.05.
    ASSERT_TRUE(camera.Project({1, 0, 10}, 2.0f, view, depth));
    EXPECT_NEAR(view.X, 0.05f, 1e-5) << "a wider view shows more across";
    EXPECT_FALSE(camera.Project({0, 0, -1}, 1.0f, view, depth));
    eye.GetComponent<Transform3D>()->SetLocalEulerAngles({0, 180, 0});
    EXPECT_TRUE(camera.Project({0, 0, -1}, 1.0f, view, depth)) << "turned round, it sees behind";
}

TEST(Stage, ViewDrawsTwoSidedCardsFarthestFirstInsideItsRectangle) {
    constexpr int SIZE = 400;
    FixedScene f;
    f.Scene.GetScreen().SetSize(SIZE, SIZE);
    // The backend has the same size as the screen, so one canvas unit is one pixel in the checks
    // below.
    HeadlessBackend backend(SIZE, SIZE);
    ASSERT_TRUE(backend.Ok());
    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        return std::make_shared<Picture>(8, 8, Picture::Pack(r, g, b));
    };
    SceneObject& stage = f.Scene.CreateObject("stage");
    stage.AddComponent<Transform3D>();
    SceneObject& eye = f.Scene.CreateObject("eye", &stage);
    eye.AddComponent<Transform3D>().SetLocalPosition({0, 0, -10});
    auto& camera = eye.AddComponent<Camera3D>();
    camera.SetFieldOfView(60);
    // The cards share a size and a blue back, so a blue pixel can come only from a card seen from
    // behind.
    auto card = [&](const char* name, Vector3 at, Vector3 euler, std::shared_ptr<Picture> front) {
        SceneObject& o = f.Scene.CreateObject(name, &stage);
        auto& place = o.AddComponent<Transform3D>();
        place.SetLocalPosition(at);
        place.SetLocalEulerAngles(euler);
        auto& quad = o.AddComponent<CardQuad3D>();
        quad.SetSize({2, 3.2f});
        quad.SetFront(std::move(front));
        quad.SetBack(solid(0, 0, 255));
        return &o;
    };
    card("far", {1, 1, 5}, {}, solid(0, 255, 0));
    card("near", {0, 0, 0}, {0, 0, 10}, solid(255, 0, 0));
    card("turned", {-3, 0, 0}, {0, 180, 0}, solid(255, 255, 0));
    // The camera stands at z = -10 looking along +z, so this card is 10 units behind it.
    card("behind", {0, 0, -20}, {}, solid(255, 0, 255));

    // The view covers the screen's left 3/4, so the right quarter must stay clear.
    SceneObject& canvas = f.MakeCanvas();
    // Makes the canvas scale 1, so the display is 300 x 400 pixels.
    canvas.GetComponent<Canvas>()->SetReferenceResolution({SIZE, SIZE});
    SceneObject& display = f.MakeRect(canvas, "display", 0, 0, 300, 400);
    auto& view = display.AddComponent<StageView>();
    view.Camera = Ref<Camera3D>(&camera);
    view.StageRoot = Ref<SceneObject>(&stage);
    f.Scene.Frame();

    SceneRenderer renderer(backend.Renderer());
    renderer.Render(f.Scene);
    Picture frame = backend.Capture();
    PictureFile::Save(frame, std::string(TAVORINE_BINARY_DIR) + "/engine_stage.png");
    EXPECT_EQ(view.CardsDrawn(), 3) << "the card behind the camera is left out";
    auto at = [&](int x, int y) {
        // Picture rows count from the top while the points below have y pointing up: y = 200 reads
        // row 199.
        std::uint32_t p = frame.At(x, SIZE - 1 - y);
        return std::array<int, 3>{Picture::Red(p), Picture::Green(p), Picture::Blue(p)};
    };
    // Centre of the view (150, 200): the near card, red, over the far one.
    EXPECT_EQ(at(150, 200), (std::array<int, 3>{255, 0, 0}));
    // The far card (depth 15, centre at (173, 223), 46 x 74 px) shows above and right of the near
    // one (depth 10, 70 x 111 px, tilted by 10 degrees).
    EXPECT_EQ(at(190, 250), (std::array<int, 3>{0, 255, 0}));
    // The turned card (centre at (46, 200)) shows its back.
    EXPECT_EQ(at(40, 210), (std::array<int, 3>{0, 0, 255}));
    // This point is 50 pixels past the right edge of the view at x = 300.
    EXPECT_EQ(at(350, 200), (std::array<int, 3>{0, 0, 0})) << "clipped to the view";
}

TEST(Stage, TiltedCardsAreSubdividedAndTheirNearSideIsTaller) {
    FixedScene f;
    SceneObject& stage = f.Scene.CreateObject("stage");
    stage.AddComponent<Transform3D>();
    SceneObject& eye = f.Scene.CreateObject("eye", &stage);
    // With the camera 5 away, the card's edges lie at depths of about 4.13 and 5.87, a height
    // ratio of about 1.4.
    eye.AddComponent<Transform3D>().SetLocalPosition({0, 0, -5});
    auto& camera = eye.AddComponent<Camera3D>();
    SceneObject& card = f.Scene.CreateObject("card", &stage);
    card.AddComponent<Transform3D>().SetLocalEulerAngles({0, 60, 0});
    card.AddComponent<CardQuad3D>().SetSize({2, 2});
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& display = f.MakeRect(canvas, "display", 0, 0, 1000, 1000);
    auto& view = display.AddComponent<StageView>();
    view.Camera = Ref<Camera3D>(&camera);
    view.StageRoot = Ref<SceneObject>(&stage);
    f.Scene.Frame();
    std::vector<GraphicQuad> quads;
    // Builds the quads directly, without a renderer, so their corners can be measured.
    view.BuildQuads(quads, RenderContext{});
    // One card is cut into a grid, because a single flat quad would not follow the perspective
    // across a tilted card.
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(StageView::GRID * StageView::GRID));
    // Turned 60 degrees about y (+z towards +x), the card's right edge (x = 1) comes towards the
    // camera: it looks taller than the left one.
    float leftHeight = quads.front().Corners[1].Y - quads.front().Corners[0].Y;
    float rightHeight = quads.back().Corners[2].Y - quads.back().Corners[3].Y;
    EXPECT_GT(rightHeight, leftHeight * 1.2f);
}

TEST(Stage, DecomposeGivesBackTheMapAndReparentingKeepsTheWorldPlace) {
    struct Case {
        Vector3 T, Euler, Scale;
    };
    const Case cases[] = {{{1, 2, 3}, {10, 20, 30}, {2, 3, 4}},
                          {{0, 0, 0}, {-80, 170, -45}, {0.5f, 0.5f, 0.5f}},
                          {{4, 0, -2}, {90, 30, 0}, {1, 1, 1}}, // straight down: y and z mix
                          {{0, 1, 0}, {0, 0, 15}, {-1, 2, 1}}}; // mirrored
    // The parts need not equal the ones put in: straight down, several angle pairs give the same
    // turn, and a mirror can be expressed on different axes. So the rebuilt map is compared, not
    // the numbers.
    for (const Case& c : cases) {
        Affine3D m = Affine3D::FromTrs(c.T, c.Euler, c.Scale);
        Vector3 t, e, s;
        ASSERT_TRUE(m.Decompose(t, e, s));
        Affine3D back = Affine3D::FromTrs(t, e, s);
        for (Vector3 p : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}, Vector3{-3, 5, 7}}) {
            ExpectNear(back.Apply(p), m.Apply(p), "decomposed map");
        }
    }
    Vector3 t, e, s;
    // A flattened axis has lost its direction, so no angles can be read from it.
    EXPECT_FALSE(Affine3D::FromTrs({}, {}, {1, 0, 1}).Decompose(t, e, s));

    FixedScene f;
    SceneObject& stage = f.Scene.CreateObject("stage");
    auto& stagePlace = stage.AddComponent<Transform3D>();
    stagePlace.SetLocalPosition({0, 0, 10});
    stagePlace.SetLocalEulerAngles({0, 90, 0});
    // The scale is equal on the three axes. An uneven one above a turned child could shear it, and
    // position, angles and scale cannot express a shear.
    stagePlace.SetLocalScale({0.5f, 0.5f, 0.5f});
    SceneObject& clone = f.Scene.CreateObject("clone");
    auto& place = clone.AddComponent<Transform3D>();
    place.SetLocalPosition({1, 2, 3});
    place.SetLocalEulerAngles({0, 0, 30});
    place.SetLocalScale({2, 2, 2});
    // Taken before the move, as the local values behind it are about to be rewritten.
    const Affine3D before = place.LocalToWorld();
    place.SetParentKeepingWorld(&stage);
    EXPECT_EQ(clone.Parent(), &stage);
    const Affine3D after = place.LocalToWorld();
    // The origin and the three axis points fix an affine map completely, so matching them means
    // the whole placement matches.
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
        ExpectNear(after.Apply(p), before.Apply(p), "same place, rotation and scale on the stage");
    }
    // The stage halves its children, so a world scale of 2 needs a local scale of 2 / 0.5 = 4.
    ExpectNear(place.LocalScale(), {4, 4, 4}, "scale in the parent's terms");
    // A null parent moves the object to the top level, where local and world values are the same
    // again.
    place.SetParentKeepingWorld(nullptr);
    ExpectNear(place.LocalEulerAngles(), {0, 0, 30}, "back at the top");
    ExpectNear(place.LocalScale(), {2, 2, 2}, "back at the top");
}
