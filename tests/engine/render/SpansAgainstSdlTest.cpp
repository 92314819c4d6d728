// The scene renderer fills some rectangles itself on the software renderer: the picture must stay
// what SDL alone draws, to the level, whatever else lies between them and however they are cut.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/EngineTestSupport.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {

constexpr int WIDTH = 1080; // canvas units are output pixels: copies are unscaled
constexpr int HEIGHT = 1920;

// A picture whose alpha runs from clear to opaque across it, colours varying down it.
std::shared_ptr<Picture> Gradient(int w, int h) {
    auto p = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            p->At(x, y) =
                Picture::Pack(static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(255 - y * 3),
                              static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(x * 255 / (w - 1)));
        }
    }
    p->Touch();
    return p;
}

int LargestDifference(const Picture& a, const Picture& b) {
    int largest = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const std::uint32_t p = a.At(x, y);
            const std::uint32_t q = b.At(x, y);
            for (int shift : {0, 8, 16}) {
                largest = std::max(largest, std::abs(static_cast<int>((p >> shift) & 0xFF) -
                                                     static_cast<int>((q >> shift) & 0xFF)));
            }
        }
    }
    return largest;
}

} // namespace

TEST(SpansAgainstSdl, TheSceneLooksAsSdlDrawsIt) {
    FixedScene f;
    f.Scene.GetScreen().SetSize(WIDTH, HEIGHT);
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& felt = f.Scene.CreateObject("felt", &canvas);
    felt.Transform().StretchToParent();
    felt.AddComponent<Image>().SetTint({0.1f, 0.4f, 0.2f, 1.0f});
    auto gradient = Gradient(120, 80);
    auto opaque = std::make_shared<Picture>(90, 60, Picture::Pack(200, 180, 20));
    struct Placed {
        float X, Y, W, H;
        std::shared_ptr<Picture> With;
        Color Tint;
        float Turn;
        bool Mirrored = false;
    };
    const Placed placed[] = {
        {100, 1500, 120, 80, gradient, Color::White(), 0},              // blended copy
        {300.4f, 1500.7f, 120, 80, gradient, {1, 1, 1, 0.5f}, 0},       // faded, off whole pixels
        {500, 1500, 120, 80, gradient, {0.9f, 0.2f, 0.5f, 0.8f}, 0},    // tinted
        {700, 1500, 90, 60, opaque, Color::White(), 0},                 // opaque copy
        {850, 1500, 90, 60, opaque, {0.5f, 0.5f, 1, 1}, 0},             // opaque, tinted
        {100, 1200, 240, 160, gradient, Color::White(), 0},             // scaled: SDL's
        {400, 1200, 120, 80, gradient, Color::White(), 30},             // turned
        {600, 1200, 180, 100, gradient, Color::White(), -17},           // turned and scaled
        {800, 1200, 120, 80, gradient, {0.3f, 1, 0.6f, 0.7f}, 133},     // turned and tinted
        {150, 800, 200, 90, gradient, {1, 1, 1, 0.9f}, 250, true},      // turned, scaled, mirrored
        {1000, 800, 120, 80, gradient, Color::White(), 45},             // turned, cut by the edge
        {500, 800, 120, 80, gradient, Color::White(), 90},              // a quarter turn: SDL's
        {-40, 1000, 120, 80, gradient, Color::White(), 0},              // cut by the edge
        {0, 0, 1080, 1920, nullptr, {0, 0, 0, 0.55f}, 0},               // a dimming panel
        {200.5f, 600.25f, 333.3f, 222.2f, nullptr, {1, 1, 1, 0.3f}, 0}, // a panel off whole pixels
        {600, 600, 200, 200, nullptr, {0.2f, 0.3f, 0.9f, 1}, 20},       // a turned solid: SDL's
        {700, 300, 120, 80, gradient, Color::White(), 0},               // above the panels
    };
    for (const Placed& p : placed) {
        SceneObject& o = f.MakeRect(canvas, "quad", p.X, p.Y, p.W, p.H);
        if (p.Turn != 0.0f) {
            o.Transform().SetLocalRotation(p.Turn);
        }
        if (p.Mirrored) {
            o.Transform().SetLocalScale({-1.0f, 1.0f});
        }
        auto& image = o.AddComponent<Image>();
        if (p.With) {
            image.SetPicture(p.With);
        }
        image.SetTint(p.Tint);
    }
    SceneObject& label = f.MakeRect(canvas, "label", 100, 100, 880, 200);
    auto& text = label.AddComponent<Label>();
    text.SetText("Tavorine 10");
    text.SetFontSize(120);
    f.Scene.Frame();

    HeadlessBackend ours(WIDTH, HEIGHT);
    HeadlessBackend sdls(WIDTH, HEIGHT);
    ASSERT_TRUE(ours.Ok() && sdls.Ok());
    SceneRenderer own(ours.Renderer());
    SceneRenderer sdlOnly(sdls.Renderer());
    sdlOnly.SetOwnSpans(false);
    own.Render(f.Scene);
    sdlOnly.Render(f.Scene);
    EXPECT_LE(LargestDifference(ours.Capture(), sdls.Capture()), 1) << "a whole frame";
    EXPECT_GE(own.QuadsFilledHere(), 15u) << "fills, unscaled and turned copies";
    EXPECT_EQ(sdlOnly.QuadsFilledHere(), 0u);

    // Drawn again in places only (the window's way): each place clipped, through turned copies too.
    for (int step = 0; step < 3; ++step) {
        label.Transform().SetAnchoredPosition({100.0f + 37.0f * step, 1150.0f + 11.0f * step});
        f.Scene.Frame();
        own.RenderChanges(f.Scene);
        sdlOnly.RenderChanges(f.Scene);
        EXPECT_LE(LargestDifference(ours.Capture(), sdls.Capture()), 1) << "step " << step;
    }
}
