// The scene renderer fills some rectangles itself on the software renderer: the picture must stay
// what SDL alone draws, to the level, whatever else lies between them and however they are cut.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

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

// The scene drawn by a renderer that fills what it can itself and by one that leaves all to SDL.
struct BothWays {
    HeadlessBackend Ours{WIDTH, HEIGHT};
    HeadlessBackend Sdls{WIDTH, HEIGHT};
    SceneRenderer Own{Ours.Renderer()};
    SceneRenderer SdlOnly{Sdls.Renderer()};
    BothWays() { SdlOnly.SetOwnSpans(false); }
    bool Ok() const { return Ours.Ok() && Sdls.Ok(); }
    // Both pictures within a level of each other, after a whole frame or after the changes alone.
    void ExpectSame(Scene& scene, bool changes, const std::string& what) {
        if (changes) {
            Own.RenderChanges(scene);
            SdlOnly.RenderChanges(scene);
        } else {
            Own.Render(scene);
            SdlOnly.Render(scene);
        }
        EXPECT_LE(LargestDifference(Ours.Capture(), Sdls.Capture()), 1) << what;
    }
};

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

    BothWays both;
    ASSERT_TRUE(both.Ok());
    both.ExpectSame(f.Scene, false, "a whole frame");
    EXPECT_GE(both.Own.QuadsFilledHere(), 15u) << "fills, unscaled and turned copies";
    EXPECT_EQ(both.SdlOnly.QuadsFilledHere(), 0u);

    // Drawn again in places only (the window's way): each place clipped, through turned copies too.
    for (int step = 0; step < 3; ++step) {
        label.Transform().SetAnchoredPosition({100.0f + 37.0f * step, 1150.0f + 11.0f * step});
        f.Scene.Frame();
        both.ExpectSame(f.Scene, true, "step " + std::to_string(step));
    }
}

namespace {

// A card face: opaque inside corners rounded by `radius` with a soft edge, its colour varying.
std::shared_ptr<Picture> Card(int w, int h, float radius, std::uint8_t shade) {
    auto p = std::make_shared<Picture>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float cx = std::clamp(x + 0.5f, radius, w - radius);
            const float cy = std::clamp(y + 0.5f, radius, h - radius);
            const float alpha =
                std::clamp(radius - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.0f, 1.0f);
            p->At(x, y) = Picture::Pack(shade, static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y),
                                        static_cast<std::uint8_t>(alpha * 255.0f));
        }
    }
    p->Touch();
    return p;
}

} // namespace

TEST(SpansAgainstSdl, WhatOpaqueQuadsCoverIsNotDrawnAndThePictureStays) {
    FixedScene f;
    f.Scene.GetScreen().SetSize(WIDTH, HEIGHT);
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& felt = f.MakeRect(canvas, "felt", 0, 0, WIDTH, HEIGHT);
    felt.AddComponent<Image>().SetPicture(Gradient(WIDTH, HEIGHT)); // shows through any gap
    auto card = Card(140, 200, 16.0f, 230);
    auto other = Card(140, 200, 16.0f, 90);
    struct Placed {
        float X, Y, W, H;
        std::shared_ptr<Picture> With;
        Color Tint;
        float Turn;
    };
    const Placed placed[] = {
        {100, 1500, 140, 200, card, Color::White(), 0},            // under the next but for its corners
        {100, 1500, 140, 200, other, {0.5f, 1, 1, 1}, 0},          // opaque when tinted too
        {130.5f, 1470.25f, 140, 200, card, Color::White(), 0},     // fanned, off whole pixels
        {400, 1400, 140, 200, card, Color::White(), 12},           // turned under a larger one
        {330, 1330, 300, 400, other, Color::White(), 0},           // scaled: SDL's
        {700, 1400, 140, 200, other, {1, 1, 1, 0.6f}, 0},          // faded: covers nothing
        {690, 1390, 140, 200, card, Color::White(), 0},            // under a faded one
        {650, 1000, 140, 200, card, Color::White(), 0},            // under the turned one next
        {650, 1000, 140, 200, other, Color::White(), 33},          // turned: covers its middle
        {200, 450, 140, 200, card, Color::White(), 0},             // hidden under the panel
        {100, 400, 500, 300, nullptr, {0.2f, 0.3f, 0.4f, 1}, 0},   // an opaque panel on the felt
        {300, 500, 140, 200, card, Color::White(), 0},             // a card on the panel
        {250.5f, 450.5f, 100.2f, 80.6f, nullptr, {1, 0, 0, 1}, 0}, // a solid off whole pixels
        {900, 100, 140, 200, card, Color::White(), -70},           // turned, cut by the edge
    };
    for (const Placed& p : placed) {
        SceneObject& o = f.MakeRect(canvas, "quad", p.X, p.Y, p.W, p.H);
        if (p.Turn != 0.0f) {
            o.Transform().SetLocalRotation(p.Turn);
        }
        auto& image = o.AddComponent<Image>();
        if (p.With) {
            image.SetPicture(p.With);
        }
        image.SetTint(p.Tint);
    }
    SceneObject& moving = f.MakeRect(canvas, "moving", 120, 1480, 140, 200);
    moving.AddComponent<Image>().SetPicture(other);
    f.Scene.Frame();

    BothWays both;
    ASSERT_TRUE(both.Ok());
    both.ExpectSame(f.Scene, false, "a whole frame");
    EXPECT_GE(both.Own.QuadsHidden(), 2u) << "the cards wholly under others";
    EXPECT_EQ(both.SdlOnly.QuadsHidden(), 0u);

    // The top card moves over and off the others: the places drawn again show what it uncovers.
    for (int step = 0; step < 4; ++step) {
        moving.Transform().SetAnchoredPosition({120.0f + 97.0f * step, 1480.0f - 61.0f * step});
        f.Scene.Frame();
        both.ExpectSame(f.Scene, true, "step " + std::to_string(step));
    }
}
