/*
 * Checks how changed rectangles are gathered into a short list of places to draw again. Add joins
 * each new one with those it overlaps or nearly touches, and once the list is full it joins even
 * distant ones. FitTo then trims the list to the output and answers whether drawing only those
 * places is still worthwhile, while Cuts asks about a single rectangle against the list. Reach is
 * separate from that state: it turns corner points into the whole-pixel box that can be added.
 * Fixed cases pin down the exact results, and random ones check the rules that hold for whatever
 * is added.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/render/DamageRegions.h"

using Engine::DamageRegions;
using Engine::PixelRect;
using Engine::Vector2;

namespace {

// Different pixels of r may lie in different kept rectangles. An r without width or height has no
// pixels and counts as covered, which the random test needs because it adds such ones.
bool Covers(const std::vector<PixelRect>& kept, const PixelRect& r) {
    // Every pixel of r lies in one of the kept rectangles (checked pixel by pixel on small cases).
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
        for (int x = r.X; x < r.X + r.Width; ++x) {
            bool in = false;
            for (const PixelRect& k : kept) {
                in = in || k.Holds({x, y, 1, 1});
            }
            if (!in) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

TEST(DamageRegions, JoinsWhatOverlapsOrIsNearAndKeepsWhatIsApart) {
    struct Case {
        const char* name;
        std::vector<PixelRect> added;
        std::vector<PixelRect> kept;
    };
    // Overlap forces a join at any cost: the cross covers 396 pixels, its box 10000. Without
    // overlap the waste decides: the gap of 2 gives a box of 220 for 200 pixels and is joined. In
    // the last case the first two stay apart (400 for 200) until the third joins the first into 0
    // to 32, which now overlaps the one at 30, so a joined box has to be compared with the rest
    // again.
    const Case cases[] = {
        {"empty ones add nothing", {{5, 5, 0, 10}, {5, 5, 10, -1}}, {}},
        {"overlapping: their box", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"a thin cross overlaps: its box, however much larger",
         {{0, 45, 100, 2}, {45, 0, 2, 100}},
         {{0, 0, 100, 100}}},
        {"side by side: the box wastes nothing", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"a small gap: the box is within a third more", {{0, 0, 10, 10}, {12, 0, 10, 10}}, {{0, 0, 22, 10}}},
        {"far apart: both kept", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"a join that reaches a third one takes it too",
         {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 10}},
         {{0, 0, 40, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DamageRegions regions;
        for (const PixelRect& r : c.added) {
            regions.Add(r);
        }
        // Vectors compare in order, so the cases also fix the order in which the rectangles are
        // kept.
        EXPECT_EQ(regions.Rectangles(), c.kept);
    }
}

TEST(DamageRegions, BeyondTheLimitTheNewOneJoinsTheOneThatGrowsLeast) {
    DamageRegions regions;
    for (int i = 0; i < static_cast<int>(DamageRegions::MAXIMUM_RECTANGLES); ++i) {
        // Neighbours are 90 pixels apart: their box would be 1100 pixels for 200, so none of them
        // join and the list fills up.
        regions.Add({i * 100, 0, 10, 10});
    }
    ASSERT_EQ(regions.Rectangles().size(), DamageRegions::MAXIMUM_RECTANGLES);
    // Joining the one at 200 gives 200 to 240, 300 pixels more; joining the one at 300 gives 230
    // to 310, 700 more.
    regions.Add({230, 0, 10, 10}); // nearest to the one at 200
    EXPECT_EQ(regions.Rectangles().size(), DamageRegions::MAXIMUM_RECTANGLES);
    // The joined rectangle is expected at the end of the list.
    EXPECT_EQ(regions.Rectangles().back(), (PixelRect{200, 0, 40, 10}));
}

// Whatever is added, the kept rectangles never overlap (no pixel is drawn twice), stay within the
// limit and hold every pixel added.
TEST(DamageRegions, KeptRectanglesHoldEverythingAddedAndNeverOverlap) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> place(-20, 120);
    // Zero is among the sizes, so empty rectangles are mixed in, and some places lie at negative
    // coordinates.
    std::uniform_int_distribution<int> size(0, 30);
    for (int round = 0; round < 200; ++round) {
        DamageRegions regions;
        std::vector<PixelRect> added;
        for (int i = 0; i < 12; ++i) {
            added.push_back({place(random), place(random), size(random), size(random)});
            regions.Add(added.back());
        }
        const auto& kept = regions.Rectangles();
        ASSERT_LE(kept.size(), DamageRegions::MAXIMUM_RECTANGLES);
        for (std::size_t a = 0; a < kept.size(); ++a) {
            for (std::size_t b = a + 1; b < kept.size(); ++b) {
                ASSERT_FALSE(kept[a].Overlaps(kept[b])) << "round " << round;
            }
        }
        // Checked after all twelve are in, since a later join could lose a pixel that an earlier
        // one had kept.
        for (const PixelRect& r : added) {
            ASSERT_TRUE(Covers(kept, r)) << "round " << round;
        }
    }
}

// Cuts is false both for wholly inside and for wholly outside, so a false answer alone does not
// tell that a rectangle is untouched.
TEST(DamageRegions, CutsOnlyWhatLiesPartlyInside) {
    DamageRegions regions;
    regions.Add({10, 10, 20, 20});
    EXPECT_TRUE(regions.Cuts({25, 25, 10, 10}));
    EXPECT_FALSE(regions.Cuts({12, 12, 5, 5})); // wholly inside
    EXPECT_FALSE(regions.Cuts({40, 40, 5, 5})); // outside
    EXPECT_FALSE(regions.Cuts({30, 10, 5, 5})); // touching the edge only
}

TEST(DamageRegions, FitToCutsToTheOutputAndTellsWhenTheWholeFrameIsCheaper) {
    DamageRegions regions;
    regions.Add({-10, -10, 30, 30});
    regions.Add({90, 90, 50, 50});
    regions.Add({500, 500, 5, 5});
    EXPECT_TRUE(regions.FitTo(100, 100, 0.6f));
    // The first loses its negative part, the second is cut at 100 and the third, wholly outside,
    // is dropped. That leaves 400 + 100 of 10000 pixels, far below the share of 0.6.
    EXPECT_EQ(regions.Rectangles(), (std::vector<PixelRect>{{0, 0, 20, 20}, {90, 90, 10, 10}}));

    DamageRegions most;
    most.Add({0, 0, 100, 70});
    // 7000 of 10000 pixels is 0.7, above the share given.
    EXPECT_FALSE(most.FitTo(100, 100, 0.6f));
}

TEST(DamageRegions, ReachIsTheBoxInWholePixelsWithItsMargin) {
    const Vector2 turned[] = {{10.5f, 20.2f}, {30.0f, 10.7f}, {40.9f, 30.0f}, {20.0f, 39.1f}};
    // Low edges round down and high edges up: x from 10.5 to 40.9 becomes 10 to 41, y from 10.7 to
    // 39.1 becomes 10 to 40. The margin of 2 then widens each side, giving 8 to 43 and 8 to 42.
    EXPECT_EQ(DamageRegions::Reach(turned, 4, 2), (PixelRect{8, 8, 35, 34}));
    EXPECT_EQ(DamageRegions::Reach(turned, 4, 0), (PixelRect{10, 10, 31, 30}));

    // Comparisons with NaN are false, so a plain minimum and maximum could pass over the bad
    // corner and return a box that looks valid. An empty one is required.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Vector2 broken[] = {{0, 0}, {nan, 5}, {5, 5}, {5, 0}};
    EXPECT_TRUE(DamageRegions::Reach(broken, 4, 2).Empty());

    // Far off corners stay within what ints hold.
    const Vector2 huge[] = {{-1e30f, -1e30f}, {1e30f, 1e30f}};
    const PixelRect far = DamageRegions::Reach(huge, 2, 2);
    // Converting a float beyond the range of int is undefined in C++, and a width taken from
    // extreme edges could overflow to a negative one.
    EXPECT_GT(far.Width, 0);
    EXPECT_TRUE(far.Holds({0, 0, 1080, 1920}));
}
