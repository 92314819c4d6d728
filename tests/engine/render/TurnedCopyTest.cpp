// Turned copies drawn here must be the very pixels SDL's software renderer gives for the same
// copy: each case is drawn both ways over the same random target and compared byte for byte,
// edges and corners included (where the spans start and end).

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/SoftwareTargetFixture.h"
#include "engine/render/TurnedCopy.h"

using namespace Engine;
using RenderTest::Differences;
using RenderTest::RandomPixels;

namespace {

constexpr int SIZE = 96;

// Texels is the part of the texture to copy, Target the rectangle it fills before turning, and
// Angle is in degrees, clockwise when positive as SDL counts it. An empty Tint keeps that type's
// own defaults, which go to both renderers alike.
struct Case {
    const char* Name;
    int TextureWidth, TextureHeight;
    PixelRect Texels;
    PixelRect Target;
    double Angle;
    bool FlipX, FlipY;
    PixelSpans::Tint Tint;
};

} // namespace

TEST(TurnedCopy, GivesSdlsPixelsAtEveryAngleSizeAndMirroring) {
    const Case cases[] = {
        {"unscaled, small turn", 30, 20, {0, 0, 30, 20}, {30, 30, 30, 20}, 3.0, false, false, {}},
        {"unscaled, near a quarter", 30, 20, {0, 0, 30, 20}, {30, 30, 30, 20}, 89.5, false, false, {}},
        {"unscaled, backwards", 31, 17, {0, 0, 31, 17}, {20, 40, 31, 17}, -33.0, false, false, {}},
        {"unscaled, over half a turn", 31, 17, {0, 0, 31, 17}, {20, 40, 31, 17}, 211.0, false, false, {}},
        {"grown", 20, 14, {0, 0, 20, 14}, {20, 25, 47, 33}, 17.0, false, false, {}},
        {"shrunk", 60, 50, {0, 0, 60, 50}, {30, 30, 23, 19}, 128.0, false, false, {}},
        {"part of the texels, grown", 40, 30, {5, 3, 22, 17}, {25, 25, 41, 37}, -71.0, false, false, {}},
        {"mirrored across", 30, 20, {0, 0, 30, 20}, {30, 30, 30, 20}, 25.0, true, false, {}},
        {"mirrored upside down, grown", 30, 20, {0, 0, 30, 20}, {25, 30, 45, 28}, 300.0, false, true, {}},
        {"mirrored both ways", 29, 23, {0, 0, 29, 23}, {30, 30, 29, 23}, 45.0, true, true, {}},
        {"tinted and faded",
         30,
         20,
         {0, 0, 30, 20},
         {30, 30, 30, 20},
         10.0,
         false,
         false,
         {200, 90, 255, 140}},
        {"tinted, grown, mirrored",
         24,
         16,
         {0, 0, 24, 16},
         {20, 30, 50, 35},
         -150.0,
         true,
         false,
         {40, 255, 120, 255}},
        {"cut by the target's edges", 40, 40, {0, 0, 40, 40}, {-15, 70, 44, 44}, 37.0, false, false, {}},
        {"a thin sliver", 40, 2, {0, 0, 40, 2}, {30, 40, 40, 2}, 7.0, false, false, {}},
    };
    RenderTest::SoftwareTarget target(SIZE, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(target.Ok());
    SDL_Renderer* renderer = target.Renderer();
    // Moves on twice in each case, once for the background and once for the texels: 7 and 8 for
    // the first case, 9 and 10 for the second, so a picture never shares its seed with what lies
    // beneath.
    unsigned seed = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<std::uint32_t> background = RandomPixels(SIZE * SIZE, seed++, 7);
        const std::vector<std::uint32_t> texels = RandomPixels(c.TextureWidth * c.TextureHeight, seed++, 7);
        target.Set(background);

        SDL_Texture* texture = target.Texture(texels, c.TextureWidth, c.TextureHeight);
        ASSERT_NE(texture, nullptr);
        // The scale mode and the two mods are state of the texture, so they must be set before the
        // copy. Each case has a texture of its own, and nothing carries over to the next.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(texture, c.Tint.R, c.Tint.G, c.Tint.B);
        SDL_SetTextureAlphaMod(texture, c.Tint.A);
        const SDL_Rect from{c.Texels.X, c.Texels.Y, c.Texels.Width, c.Texels.Height};
        const SDL_Rect to{c.Target.X, c.Target.Y, c.Target.Width, c.Target.Height};
        // The flags combine as bits: mirrored both ways gives 1 | 2 = 3, which has no name in
        // SDL_RendererFlip, hence an int and the cast below.
        const int flip = (c.FlipX ? SDL_FLIP_HORIZONTAL : 0) | (c.FlipY ? SDL_FLIP_VERTICAL : 0);
        // The null centre makes SDL turn the copy about the middle of its target rectangle: {30,
        // 30, 30, 20} turns about (45, 40).
        ASSERT_EQ(SDL_RenderCopyEx(renderer, texture, &from, &to, c.Angle, nullptr,
                                   static_cast<SDL_RendererFlip>(flip)),
                  0);
        const std::vector<std::uint32_t> expected = target.Drawn();
        SDL_DestroyTexture(texture);

        std::vector<std::uint32_t> ours = background;
        TurnedCopy turned;
        const PixelTarget view{ours.data(), SIZE, SIZE, SIZE};
        const TurnedCopy::Source source{texels.data(), c.TextureWidth, c.TextureWidth, c.TextureHeight, 1, 1};
        // Draw gets no centre, so it has to take the middle of Target by itself to agree with SDL.
        // The pixels are compared once it has reported success.
        ASSERT_TRUE(
            turned.Draw(view, view.Whole(), source, {c.Texels, c.Target, c.Angle, c.FlipX, c.FlipY}, c.Tint));
        EXPECT_EQ(Differences(ours, expected), 0);
        // Equal pixels prove nothing if both sides left the background alone.
        EXPECT_NE(expected, background) << "the copy shows";
    }
}
