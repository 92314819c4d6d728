// The spans drawn here must be the very pixels SDL's software renderer gives for the same
// fills and copies: each case is drawn both ways on the same random picture and compared.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>

#include "engine/render/PixelSpans.h"

using namespace Engine;

namespace {

// 37 leaves one pixel over after steps of four and five after steps of eight.
constexpr int W = 37; // odd sizes: the vectorised loops' tails are drawn too
constexpr int H = 11;

// Target is drawn by PixelSpans and Expected by SDL. Texels has red and blue the other way round
// from both, so a copy must swap them as well as blend. The struct owns the three surfaces, and a
// renderer made over one has to be destroyed before it.
struct Surfaces {
    SDL_Surface* Target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* Expected = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* Texels = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ABGR8888);
    ~Surfaces() {
        SDL_FreeSurface(Target);
        SDL_FreeSurface(Expected);
        SDL_FreeSurface(Texels);
    }
    // Random pixels, with alphas of 0, 255 and between in every row.
    void Randomise(unsigned seed) {
        std::mt19937 random(seed);
        for (SDL_Surface* s : {Target, Texels}) {
            auto* p = static_cast<std::uint32_t*>(s->pixels);
            // Walks all rows as one run, which holds only while the pitch is W * 4 bytes, without
            // padding.
            for (int i = 0; i < W * H; ++i) {
                std::uint32_t value = random();
                const int kind = i % 5;
                if (kind == 0) {
                    value &= 0x00FFFFFFu;
                } else if (kind == 1) {
                    value |= 0xFF000000u;
                }
                p[i] = value;
            }
        }
        // Both pictures must start out equal, because blending reads what is already there.
        // Target's pitch serves for both, as they are made with the same size and format.
        std::memcpy(Expected->pixels, Target->pixels, static_cast<std::size_t>(Target->pitch) * H);
    }
    // SDL counts the pitch in bytes, PixelTarget in pixels of four bytes.
    PixelTarget View() const {
        return {static_cast<std::uint32_t*>(Target->pixels), Target->pitch / 4, W, H};
    }
    int Differences() const {
        const auto* a = static_cast<const std::uint32_t*>(Target->pixels);
        const auto* b = static_cast<const std::uint32_t*>(Expected->pixels);
        int n = 0;
        for (int i = 0; i < W * H; ++i) {
            n += a[i] != b[i];
        }
        return n;
    }
};

} // namespace

TEST(PixelSpans, DivisionBy255WithoutDividing) {
    // The largest product of two bytes is 65025, so every one of them is checked. The quotient is
    // cut off, not rounded: 254 gives 0, 255 gives 1 and 509 still gives 1.
    for (std::uint32_t x = 0; x <= 65534u; ++x) {
        ASSERT_EQ(PixelSpans::Div255(x), x / 255u) << x;
    }
}

TEST(PixelSpans, FillsAsSdlsSoftwareRenderer) {
    struct Case {
        const char* name;
        std::uint8_t r, g, b, a;
        PixelRect area;
    };
    const Case cases[] = {
        {"opaque", 200, 10, 99, 255, {3, 2, 20, 5}},
        {"dimming", 0, 0, 0, 140, {0, 0, W, H}},
        {"translucent colour", 250, 128, 7, 77, {1, 1, 30, 9}},
        {"all but clear", 13, 200, 255, 254, {5, 0, 32, 11}},
        {"cut by the edges", 90, 90, 200, 33, {-5, -5, 100, 100}},
    };
    Surfaces s;
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(s.Expected);
    ASSERT_NE(sdl, nullptr);
    unsigned seed = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.Randomise(seed++);
        // The renderer keeps its blend mode and colour between cases, so both are set each time.
        // The choice by alpha mirrors the one between Fill and FillBlend below.
        SDL_SetRenderDrawBlendMode(sdl, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
        const SDL_Rect rect{c.area.X, c.area.Y, c.area.Width, c.area.Height};
        SDL_RenderFillRect(sdl, &rect);
        // SDL may queue its drawing commands; without the flush the surface could still lack the
        // fill when it is compared.
        SDL_RenderFlush(sdl);
        if (c.a == 255) {
            PixelSpans::Fill(s.View(), c.area, SDL_MapRGBA(s.Target->format, c.r, c.g, c.b, c.a));
        } else {
            // The area goes in uncut. In the last case it reaches past all four edges, so
            // FillBlend has to cut it to the target itself, as SDL does.
            PixelSpans::FillBlend(s.View(), c.area, c.r, c.g, c.b, c.a);
        }
        EXPECT_EQ(s.Differences(), 0);
    }
    SDL_DestroyRenderer(sdl);
}

TEST(PixelSpans, CopiesAsSdlsBlits) {
    struct Case {
        const char* name;
        PixelSpans::Tint tint;
        bool blend;
    };
    const Case cases[] = {
        {"opaque", {}, false},
        {"opaque, coloured", {200, 100, 50, 255}, false},
        {"blended", {}, true},
        {"blended, faded", {255, 255, 255, 128}, true},
        {"blended, coloured", {10, 250, 128, 255}, true},
        {"blended, coloured and faded", {180, 180, 255, 3}, true},
    };
    Surfaces s;
    unsigned seed = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.Randomise(seed++);
        if (!c.blend) {
            // SDL copies opaque texels without blending: the game does so only for opaque pictures.
            auto* p = static_cast<std::uint32_t*>(s.Texels->pixels);
            for (int i = 0; i < W * H; ++i) {
                p[i] |= 0xFF000000u;
            }
        }
        // The blend mode, colour and alpha stay with the surface, and all cases share it, so each
        // one sets all three anew.
        SDL_SetSurfaceBlendMode(s.Texels, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(s.Texels, c.tint.R, c.tint.G, c.tint.B);
        SDL_SetSurfaceAlphaMod(s.Texels, c.tint.A);
        // A part of the texels to a place cut by the target's edge.
        SDL_Rect from{4, 1, 30, 9};
        SDL_Rect to{10, 3, 30, 9};
        // SDL cuts the blit to the surface and writes the cut rectangle back into `to`, which is
        // why the area below is worked out from the numbers again.
        SDL_BlitSurface(s.Texels, &from, s.Expected, &to);
        // 30 by 9 at (10, 3) becomes 27 by 8 on the 37 by 11 target. Only the right and bottom are
        // cut, so the first texel stays the one at `from`.
        const PixelRect area = PixelRect{10, 3, 30, 9}.Intersection({0, 0, W, H});
        // One row down and four texels across, matching the corner of `from`; the two must be
        // changed together.
        const auto* texels =
            static_cast<const std::uint32_t*>(s.Texels->pixels) + 1 * (s.Texels->pitch / 4) + 4;
        PixelSpans::Copy(s.View(), area, texels, s.Texels->pitch / 4, c.tint, c.blend);
        EXPECT_EQ(s.Differences(), 0);
    }
}
