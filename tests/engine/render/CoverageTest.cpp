// What later opaque quads cover is not drawn: the parts left must hold every pixel that still
// shows, and a picture's opaque inside and its place on screen must never claim a pixel that is
// not surely opaque.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/Coverage.h"
#include "engine/render/OpaqueInside.h"

using namespace Engine;

namespace {

// The right and bottom edges are left out, so two rectangles side by side share no pixel. The
// overlap count further down relies on that: {0, 0, 10, 10} holds x = 9 but not x = 10.
bool Holds(const PixelRect& r, int x, int y) {
    return x >= r.X && x < r.X + r.Width && y >= r.Y && y < r.Y + r.Height;
}

// A card: opaque inside corners rounded by `radius`, a soft edge there, clear outside.
std::vector<std::uint32_t> Card(int w, int h, float radius) {
    // Texels lie row by row without padding, so the row stride is w, as the calls to Measure
    // state.
    std::vector<std::uint32_t> texels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The nearest point of the rectangle shrunk by `radius` on each side. Away from the
            // corners only one axis is clamped, so d stays at most radius - 0.5 and the straight
            // edges come out fully opaque.
            const float cx = std::clamp(x + 0.5f, radius, w - radius);
            const float cy = std::clamp(y + 0.5f, radius, h - radius);
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Full up to radius - 0.5 and clear from radius + 0.5 on. With a radius of 14, texel
            // (0, 0) is hypot(13.5, 13.5), about 19.1, from its centre point and gets 0, while (0,
            // h / 2) is 13.5 away and gets 1.
            const float alpha = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
            // The cast cuts off the fraction, so only an alpha of exactly 1 becomes 0xFF and a
            // softened texel never counts as opaque.
            texels[static_cast<std::size_t>(y) * w + x] =
                static_cast<std::uint32_t>(alpha * 255.0f) << 24 | 0xC0C0C0u;
        }
    }
    return texels;
}

} // namespace

// Compares Visible with a brute-force answer for each pixel: the covers are kept a second time in
// a plain list, and a pixel must lie in exactly one part if it shows and in none if it is covered.
TEST(Coverage, LeavesExactlyThePixelsNoLaterCoverHolds) {
    // The fixed seed makes a failing round come up again on the next run with the same standard
    // library.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, 40);
    std::uniform_int_distribution<int> size(1, 25);
    for (int round = 0; round < 300; ++round) {
        Coverage coverage;
        std::vector<std::pair<std::size_t, PixelRect>> covers;
        for (std::size_t index = 0; index < 12; ++index) {
            // About half of the indices get no cover, so Visible is also asked to start at an
            // index that was never added. Those that are added come in rising order.
            if (random() % 2 == 0) {
                const PixelRect r{at(random), at(random), size(random), size(random)};
                coverage.Add(index, r);
                covers.emplace_back(index, r);
            }
        }
        // Runs from 0 to 12. Since the last index is 11, a start of 12 leaves no cover to count
        // and the whole area must come back.
        const std::size_t from = random() % 13;
        const PixelRect area{at(random), at(random), size(random) + 10, size(random) + 10};
        std::vector<PixelRect> parts;
        coverage.Visible(from, area, parts);
        ASSERT_LE(parts.size(), Coverage::MOST_PARTS);
        // Two pixels more on each side, so that a part reaching out of the area is noticed as
        // well.
        for (int y = area.Y - 2; y < area.Y + area.Height + 2; ++y) {
            for (int x = area.X - 2; x < area.X + area.Width + 2; ++x) {
                int inParts = 0;
                for (const PixelRect& p : parts) {
                    inParts += Holds(p, x, y) ? 1 : 0;
                }
                bool covered = false;
                for (const auto& [index, r] : covers) {
                    // Covers below `from` are ignored here, since a quad can only be hidden by
                    // what is drawn after it.
                    covered = covered || (index >= from && Holds(r, x, y));
                }
                ASSERT_LE(inParts, 1) << "parts overlap at " << x << "," << y;
                if (!Holds(area, x, y)) {
                    ASSERT_EQ(inParts, 0) << "a part outside the area at " << x << "," << y;
                } else {
                    ASSERT_EQ(inParts, covered ? 0 : 1)
                        << (covered ? "a covered pixel drawn at " : "a showing pixel left out at ") << x
                        << "," << y;
                }
            }
        }
    }
}

// The two covers halve the area between them, so each start index gives a different answer: 3
// counts the right half alone, 2 counts both and 6 counts neither.
TEST(Coverage, CountsOnlyCoversFromTheGivenQuadOn) {
    Coverage coverage;
    coverage.Add(2, {0, 0, 10, 10});
    coverage.Add(5, {10, 0, 10, 10});
    std::vector<PixelRect> parts;
    coverage.Visible(3, {0, 0, 20, 10}, parts);
    EXPECT_EQ(parts, (std::vector<PixelRect>{{0, 0, 10, 10}}));
    coverage.Visible(2, {0, 0, 20, 10}, parts);
    // The vector still held the rectangle of the call before, so this also requires Visible to
    // replace its contents and not to append to them.
    EXPECT_TRUE(parts.empty());
    coverage.Visible(6, {0, 0, 20, 10}, parts);
    EXPECT_EQ(parts, (std::vector<PixelRect>{{0, 0, 20, 10}}));
}

TEST(OpaqueInside, FindsAnAllOpaqueRectangleInsideRoundedCorners) {
    const int w = 140;
    const int h = 200;
    const std::vector<std::uint32_t> card = Card(w, h, 14.0f);
    const PixelRect inside = OpaqueInside::Measure(card.data(), w, w, h);
    ASSERT_FALSE(inside.Empty());
    for (int y = inside.Y; y < inside.Y + inside.Height; ++y) {
        for (int x = inside.X; x < inside.X + inside.Width; ++x) {
            ASSERT_EQ(card[static_cast<std::size_t>(y) * w + x] >> 24, 0xFFu) << x << "," << y;
        }
    }
    // A square corner fits inside a round of 14 texels from about 4.1 texels in (14 - 14 / sqrt
    // 2). Giving up 6 on each side leaves some slack: at least 128 * 188 = 24064 of the 28000
    // texels.
    EXPECT_GE(inside.Area(), static_cast<long long>(w - 12) * (h - 12)) << "most of the face";

    std::vector<std::uint32_t> holed = card;
    holed[static_cast<std::size_t>(h / 2 + 3) * w + w / 2 + 5] = 0x80FFFFFFu; // translucent in the middle
    const PixelRect around = OpaqueInside::Measure(holed.data(), w, w, h);
    EXPECT_FALSE(Holds(around, w / 2 + 5, h / 2 + 3));
    // Now the exact middle texel is clear. An empty result is expected even though many opaque
    // texels remain around it.
    holed[static_cast<std::size_t>(h / 2) * w + w / 2] = 0;
    EXPECT_TRUE(OpaqueInside::Measure(holed.data(), w, w, h).Empty()) << "clear in the middle";
}

TEST(OpaqueInside, CoversOnlyPixelsWellInsideTheOpaqueTexelsAtAnyTurn) {
    // The quad's corners as GraphicQuad orders them: bottom left, top left, top right, bottom right.
    const int tw = 100;
    const int th = 150;
    // Columns 5 to 94 and rows 5 to 144 are taken as opaque. Covered gets only this rectangle and
    // no texels, so no picture is needed here.
    const PixelRect inside{5, 5, 90, 140};
    for (double degrees : {0.0, 7.0, 30.0, 45.0, 90.0, 133.0, -60.0}) {
        for (float scale : {1.0f, 0.5f, 2.5f}) {
            const double a = degrees * 3.14159265358979 / 180.0;
            const double c = std::cos(a);
            const double s = std::sin(a);
            // The centre is off whole pixels, so even the upright quads have edges that cut
            // through pixels.
            const double cx = 400.3;
            const double cy = 300.7;
            const double hw = tw * scale / 2.0;
            const double hh = th * scale / 2.0;
            ScreenQuad quad;
            // Offsets from the centre with y pointing down, in the same corner order as `uv`
            // below; the two tables must stay in step or the picture would be mirrored or turned.
            const double local[4][2] = {{-hw, hh}, {-hw, -hh}, {hw, -hh}, {hw, hh}};
            const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
            for (int i = 0; i < 4; ++i) {
                quad.Points[i] = {static_cast<float>(cx + local[i][0] * c - local[i][1] * s),
                                  static_cast<float>(cy + local[i][0] * s + local[i][1] * c)};
                quad.Uv[i] = {uv[i][0], uv[i][1]};
            }
            const PixelRect covered = OpaqueInside::Covered(quad, tw, th, inside, 1.0f, 2.0f);
            ASSERT_FALSE(covered.Empty()) << degrees << " degrees";
            // Each covered pixel's centre, back in texels, lies a texel inside the opaque ones.
            for (int y = covered.Y; y < covered.Y + covered.Height; ++y) {
                for (int x = covered.X; x < covered.X + covered.Width; ++x) {
                    const double dx = x + 0.5 - cx;
                    const double dy = y + 0.5 - cy;
                    // Undoes the placing: turns back by the same angle, divides by the scale and
                    // moves the origin from the centre to the top left texel corner. Upright at
                    // scale 2.5, a pixel 25 right of the centre gives 25 / 2.5 + 50 = 60.
                    const double u = (dx * c + dy * s) / scale + tw / 2.0;
                    const double v = (-dx * s + dy * c) / scale + th / 2.0;
                    ASSERT_TRUE(u > inside.X + 1 && u < inside.X + inside.Width - 1 && v > inside.Y + 1 &&
                                v < inside.Y + inside.Height - 1)
                        << degrees << " degrees, scale " << scale << ", pixel " << x << "," << y;
                }
            }
            // True for 0 and 90 degrees in this list. Without a lower bound a tiny rectangle would
            // pass the check above. At scale 1 the bound is 82 * 132 = 10824 pixels, and a quarter
            // turn only swaps the two sides, so the same product serves.
            if (std::fmod(std::fabs(degrees), 90.0) == 0.0) {
                EXPECT_GE(covered.Area(), static_cast<long long>((88 * scale - 6) * (138 * scale - 6)))
                    << "upright: nearly all of it";
            }
        }
    }
    // All four corners fall on one point while the texture coordinates stay proper, so the quad
    // has no area and its mapping to texels cannot be turned round. The answer must then be empty.
    ScreenQuad flat;
    for (int i = 0; i < 4; ++i) {
        flat.Points[i] = {10.0f, 10.0f};
        flat.Uv[i] = {i < 2 ? 0.0f : 1.0f, i == 1 || i == 2 ? 0.0f : 1.0f};
    }
    EXPECT_TRUE(OpaqueInside::Covered(flat, tw, th, inside, 1.0f, 2.0f).Empty()) << "a degenerate quad";
}
