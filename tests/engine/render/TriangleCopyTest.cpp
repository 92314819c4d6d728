// Textured triangles drawn here must be the very pixels SDL's software renderer gives for the
// same geometry: each quad is drawn both ways over the same random target and compared byte for
// byte, on targets with and without alpha, clipped and cut by the edges.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/SoftwareTargetFixture.h"
#include "engine/render/TriangleCopy.h"

using namespace Engine;
using RenderTest::Differences;
using RenderTest::RandomPixels;

namespace {

constexpr int SIZE = 80;
constexpr int TEXTURE_WIDTH = 23;
constexpr int TEXTURE_HEIGHT = 31;

// X and Y are target pixels and may lie outside the target. U and V are fractions of the texture,
// 0 to 1, and entry i of all four arrays belongs to the same corner.
struct Quad {
    const char* Name;
    float X[4], Y[4]; // drawn as triangles (0, 1, 2) and (0, 2, 3)
    float U[4], V[4];
    SDL_Color Tint;
    bool Clipped;
};

} // namespace

TEST(TriangleCopy, GivesSdlsPixelsForTiltedAndPerspectiveQuads) {
    const SDL_Color white{255, 255, 255, 255};
    const Quad quads[] = {
        {"tilted",
         {10.3f, 20.9f, 60.2f, 50.7f},
         {60.1f, 8.4f, 20.6f, 70.2f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         white,
         false},
        {"anticlockwise",
         {10.3f, 50.7f, 60.2f, 20.9f},
         {60.1f, 70.2f, 20.6f, 8.4f},
         {0, 1, 1, 0},
         {1, 1, 0, 0},
         white,
         false},
        {"perspective, shared edges upright",
         {15.0f, 15.0f, 65.5f, 65.5f},
         {70.0f, 5.0f, 20.0f, 55.0f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         white,
         false},
        {"tinted and faded",
         {5.5f, 30.2f, 75.1f, 40.4f},
         {40.0f, 2.2f, 35.5f, 77.7f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         {200, 60, 255, 150},
         false},
        {"part of the texels, mirrored",
         {12.0f, 25.0f, 66.0f, 52.0f},
         {66.0f, 14.0f, 20.0f, 72.0f},
         {0.8f, 0.8f, 0.25f, 0.25f},
         {0.9f, 0.1f, 0.1f, 0.9f},
         white,
         false},
        {"cut by the target's edges",
         {-20.7f, 10.2f, 95.3f, 60.1f},
         {50.5f, -15.2f, 30.8f, 99.9f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         white,
         false},
        {"clipped",
         {10.3f, 20.9f, 60.2f, 50.7f},
         {60.1f, 8.4f, 20.6f, 70.2f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         {90, 255, 130, 255},
         true},
        {"upright, in the renderer's corner order (not a rectangle to SDL)",
         {10.2f, 10.2f, 50.7f, 50.7f},
         {40.6f, 5.3f, 5.3f, 40.6f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         white,
         false},
        {"a diamond, its edges through pixel centres (the top-left rule decides)",
         {10.0f, 40.0f, 70.0f, 40.0f},
         {40.0f, 10.0f, 40.0f, 70.0f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         white,
         false},
        {"a thin sliver",
         {10.0f, 11.0f, 70.0f, 69.0f},
         {40.0f, 38.5f, 20.0f, 21.5f},
         {0, 0, 1, 1},
         {1, 0, 0, 1},
         white,
         false},
    };
    // Covers columns 22 to 52 and rows 17 to 45, inside the box around the clipped quad (10.3 to
    // 60.2 by 8.4 to 70.2), so it cuts off pixels the quad would otherwise reach.
    const SDL_Rect clip{22, 17, 31, 29};
    const std::vector<std::uint32_t> texels = RandomPixels(TEXTURE_WIDTH * TEXTURE_HEIGHT, 3, 3);
    // Goes on counting across both formats, so the ten quads use seeds 11 to 20 with alpha and 21
    // to 30 without.
    unsigned seed = 11;
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        RenderTest::SoftwareTarget target(SIZE, format);
        ASSERT_TRUE(target.Ok());
        SDL_Renderer* renderer = target.Renderer();
        SDL_Texture* texture = target.Texture(texels, TEXTURE_WIDTH, TEXTURE_HEIGHT);
        ASSERT_NE(texture, nullptr);
        for (const Quad& q : quads) {
            SCOPED_TRACE(std::string(q.Name) + (format == SDL_PIXELFORMAT_RGB888 ? ", no alpha" : ""));
            const std::vector<std::uint32_t> background = RandomPixels(SIZE * SIZE, seed++, 3);
            target.Set(background);
            SDL_Vertex vertices[4];
            for (int i = 0; i < 4; ++i) {
                vertices[i] = {{q.X[i], q.Y[i]}, q.Tint, {q.U[i], q.V[i]}};
            }
            const int indices[] = {0, 1, 2, 0, 2, 3};
            // Set for each quad, as the clip stays with the renderer: without the null, the quads
            // after the clipped one would be cut too.
            SDL_RenderSetClipRect(renderer, q.Clipped ? &clip : nullptr);
            ASSERT_EQ(SDL_RenderGeometry(renderer, texture, vertices, 4, indices, 6), 0);
            const std::vector<std::uint32_t> expected = target.Drawn();

            // SDL copies such a quad as a rectangle instead of filling triangles, and its pixels
            // would be no measure for Draw. A quad added to the table has to pass this.
            ASSERT_FALSE(TriangleCopy::TakenAsRectangle(q.X, q.Y));
            std::vector<std::uint32_t> ours = background;
            // A view onto ours, not a copy: Draw writes straight into the vector, which must not
            // be resized while the view is in use.
            const PixelTarget view{ours.data(), SIZE, SIZE, SIZE};
            const PixelRect area = q.Clipped ? PixelRect{clip.x, clip.y, clip.w, clip.h} : view.Whole();
            for (const auto& t : {std::vector<int>{0, 1, 2}, std::vector<int>{0, 2, 3}}) {
                TriangleCopy::Point corners[3];
                TriangleCopy::Point at[3];
                for (int i = 0; i < 3; ++i) {
                    const int k = t[static_cast<std::size_t>(i)];
                    // The fraction goes before the doubling, leaving whole pixels counted in
                    // halves: 20.9 becomes 20, then 40, while doubling first would give 41. The
                    // cast cuts toward zero, so -20.7 becomes -20, then -40.
                    corners[i] = {static_cast<int>(q.X[k]) * 2, static_cast<int>(q.Y[k]) * 2};
                    // Texel corners are cut to whole numbers as well: U 0.8 of 23 is 18.4, so 18,
                    // and V 0.9 of 31 is 27.9, so 27. A fraction of 1 gives 23 or 31, one past the
                    // last texel.
                    at[i] = {static_cast<int>(q.U[k] * TEXTURE_WIDTH),
                             static_cast<int>(q.V[k] * TEXTURE_HEIGHT)};
                }
                TriangleCopy::Draw(view, format == SDL_PIXELFORMAT_ARGB8888, area,
                                   {texels.data(), TEXTURE_WIDTH, TEXTURE_WIDTH, TEXTURE_HEIGHT}, corners, at,
                                   {q.Tint.r, q.Tint.g, q.Tint.b, q.Tint.a});
            }
            EXPECT_EQ(Differences(ours, expected), 0);
            // Guards the check above, which would also pass if neither side drew anything.
            EXPECT_NE(expected, background) << "the quad shows";
        }
        SDL_DestroyTexture(texture);
    }
}

// The order of the corners counts, not just their places. Both triangles must hold the top left
// corner: in the first case that is corner 1, at (10, 5), which (0, 2, 3) lacks; in the mirrored
// case it is corner 2, which both share.
TEST(TriangleCopy, KnowsWhichQuadsSdlCopiesAsRectangles) {
    struct Case {
        const char* Name;
        float X[4], Y[4];
        bool Rectangle;
    };
    const Case cases[] = {
        {"upright, as the renderer orders corners: no corner of (0, 2, 3) is top left",
         {10, 10, 50, 50},
         {40, 5, 5, 40},
         false},
        {"upright, starting at the top left", {10, 50, 50, 10}, {5, 5, 40, 40}, true},
        {"upright, mirrored", {50, 50, 10, 10}, {40, 5, 5, 40}, true},
        {"tilted", {10.5f, 20.0f, 60.0f, 50.5f}, {60.0f, 8.0f, 20.0f, 70.0f}, false},
        {"two upright sides, perspective", {15, 15, 65, 65}, {70, 5, 20, 55}, false},
        {"one corner off by a little", {10, 10, 50, 50.01f}, {40, 5, 5, 40}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TriangleCopy::TakenAsRectangle(c.X, c.Y), c.Rectangle) << c.Name;
    }
}
