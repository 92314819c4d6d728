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
