#include "content/skin/FeltPainter.h"

#include "game/skin/PixelProbe.h"

#include <gtest/gtest.h>

using Content::FeltPainter;
using namespace SkinTest;

TEST(FeltPainter, GreenOpaqueDarkerAtTheRimAndTheSameEveryTime) {
    const Engine::Picture felt = FeltPainter::Paint(300, 500);
    ASSERT_EQ(felt.Width(), 300);
    ASSERT_EQ(felt.Height(), 500);
    for (int y = 0; y < 500; y += 7) {
        for (int x = 0; x < 300; x += 7) {
            const Rgba c = At(felt, x, y);
            ASSERT_EQ(c.A, 255);
            ASSERT_GT(c.G, c.R);
            ASSERT_GT(c.G, c.B);
        }
    }
    EXPECT_GT(At(felt, 150, 250).G, At(felt, 2, 2).G + 30);
    // Grain: neighbours differ a little, not a flat fill.
    EXPECT_GT(Count(felt, {140, 240, 160, 260}, [](Rgba c) { return c.G != 0; }), 0);
    std::set<int> shades;
    for (int x = 140; x < 160; ++x) {
        shades.insert(At(felt, x, 250).G);
    }
    EXPECT_GT(shades.size(), 3u);

    const Engine::Picture again = FeltPainter::Paint(300, 500);
    EXPECT_TRUE(std::equal(felt.Pixels(), felt.Pixels() + 300 * 500, again.Pixels()));
    const Engine::Picture other = FeltPainter::Paint(300, 500, 2);
    EXPECT_FALSE(std::equal(felt.Pixels(), felt.Pixels() + 300 * 500, other.Pixels()));
}

TEST(FeltPainter, SizesAreKeptInRange) {
    EXPECT_EQ(FeltPainter::Paint(0, -3).Width(), 1);
    EXPECT_EQ(FeltPainter::Paint(0, -3).Height(), 1);
    EXPECT_EQ(FeltPainter::Paint(5, 1).Height(), 1);
}

TEST(FeltPainter, APicturePaintedAheadIsTheSameAsOnePaintedThen) {
    const Engine::Picture direct = FeltPainter::Paint(120, 200);
    FeltPainter::PaintAhead(120, 200);
    FeltPainter::PaintAhead(60, 90); // replaces the one before, which is dropped
    const Engine::Picture other = FeltPainter::Paint(120, 200);
    EXPECT_TRUE(std::equal(direct.Pixels(), direct.Pixels() + 120 * 200, other.Pixels()));
    const Engine::Picture taken = FeltPainter::Paint(60, 90);
    const Engine::Picture again = FeltPainter::Paint(60, 90);
    ASSERT_EQ(taken.Width(), 60);
    ASSERT_EQ(taken.Height(), 90);
    EXPECT_TRUE(std::equal(taken.Pixels(), taken.Pixels() + 60 * 90, again.Pixels()));
    FeltPainter::PaintAhead(30, 40, 3);
    const Engine::Picture otherSeed = FeltPainter::Paint(30, 40);
    EXPECT_FALSE(
        std::equal(otherSeed.Pixels(), otherSeed.Pixels() + 30 * 40, FeltPainter::Paint(30, 40, 3).Pixels()));
}
