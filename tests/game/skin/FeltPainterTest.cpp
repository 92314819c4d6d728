/*
 * Checks the felt painter by sampling colours and by comparing pictures pixel by pixel. A whole
 * felt from Paint is the reference, and tiles must match their part of it whether painted
 * directly, painted again after a release or asked for after PaintAhead. This works because the
 * pixels follow from size and seed alone, however the work is divided among helpers.
 */
#include "content/skin/FeltPainter.h"

#include "game/skin/PixelProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using Content::FeltPainter;
using namespace SkinTest;

TEST(FeltPainter, GreenOpaqueDarkerAtTheRimAndTheSameEveryTime) {
    const Engine::Picture felt = FeltPainter::Paint(300, 500);
    ASSERT_EQ(felt.Width(), 300);
    ASSERT_EQ(felt.Height(), 500);
    // Every seventh pixel in both directions is enough for a look at the whole felt: 72 rows of 43
    // samples.
    for (int y = 0; y < 500; y += 7) {
        for (int x = 0; x < 300; x += 7) {
            const Rgba c = At(felt, x, y);
            ASSERT_EQ(c.A, 255);
            ASSERT_GT(c.G, c.R);
            ASSERT_GT(c.G, c.B);
        }
    }
    // The centre must be more than 30 levels of green brighter than a point near the corner, so
    // the grain alone is unlikely to satisfy it.
    EXPECT_GT(At(felt, 150, 250).G, At(felt, 2, 2).G + 30);
    // Grain: neighbours differ a little, not a flat fill.
    EXPECT_GT(Count(felt, {140, 240, 160, 260}, [](Rgba c) { return c.G != 0; }), 0);
    // The set keeps each green level once; twenty pixels in a row must show at least four
    // different ones.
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
    // Zero and negative sides are both raised to 1, so the picture is never empty.
    EXPECT_EQ(FeltPainter::Paint(0, -3).Width(), 1);
    EXPECT_EQ(FeltPainter::Paint(0, -3).Height(), 1);
    EXPECT_EQ(FeltPainter::Paint(5, 1).Height(), 1);
}

// The game shows the felt as tiles: together they hold the whole felt, each reaching one pixel
// into its neighbours, whether painted then or ahead.
TEST(FeltPainter, TilesHoldTheirPartOfTheFeltAndTilesPaintedAheadAreTheSame) {
    // Compares in felt coordinates: the pixel (x, y) of the felt lies at (x - X0, y - Y0) in the
    // tile. X1 and Y1 are exclusive.
    const auto samePart = [](const Engine::Picture& whole, const FeltPainter::Tile& tile) {
        for (int y = tile.Y0; y < tile.Y1; ++y) {
            for (int x = tile.X0; x < tile.X1; ++x) {
                if (tile.Picture.At(x - tile.X0, y - tile.Y0) != whole.At(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    const int side = FeltPainter::TILE_SIDE;
    // The first size gives three columns and two rows, with the second row one pixel high. The
    // others are a felt of exactly one tile and one much smaller than a tile.
    for (const auto& [w, h] : {std::pair{2 * side + 40, side + 1}, std::pair{side, side}, std::pair{7, 3}}) {
        const Engine::Picture whole = FeltPainter::Paint(w, h);
        const std::vector<FeltPainter::Tile> tiles = FeltPainter::PaintTiles(w, h);
        // The division rounds up, so a partly filled last column still counts as one.
        const std::size_t columns = static_cast<std::size_t>((w + side - 1) / side);
        ASSERT_EQ(tiles.size(), columns * static_cast<std::size_t>((h + side - 1) / side)) << w << "x" << h;
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const FeltPainter::Tile& tile = tiles[i];
            // Tiles run row by row: the remainder of the index is the column, the quotient the
            // row.
            EXPECT_EQ(tile.X0, static_cast<int>(i % columns) * side);
            EXPECT_EQ(tile.Y0, static_cast<int>(i / columns) * side);
            // The extra 1 is the overlap: the first tile ends after column side, which is also
            // where the second begins. At the felt's edge it is cut off.
            EXPECT_EQ(tile.X1, std::min(w, tile.X0 + side + 1));
            EXPECT_EQ(tile.Y1, std::min(h, tile.Y0 + side + 1));
            ASSERT_EQ(tile.Picture.Width(), tile.X1 - tile.X0);
            ASSERT_EQ(tile.Picture.Height(), tile.Y1 - tile.Y0);
            EXPECT_TRUE(samePart(whole, tile)) << w << "x" << h << " tile " << i;
            // A renderer keeps a tile as its texture only; read again, it is painted again.
            ASSERT_TRUE(tile.Picture.CanRelease());
            tile.Picture.ReleasePixels();
            EXPECT_TRUE(samePart(whole, tile)) << w << "x" << h << " tile " << i << " painted again";
        }
    }

    // Painted ahead on helpers, each felt shared out among them again.
    Engine::TaskRunner tasks(2);
    const Engine::Picture whole = FeltPainter::Paint(300, 280);
    // Sharing the work among helpers must not change a single pixel.
    const Engine::Picture shared = FeltPainter::Paint(300, 280, 1, tasks);
    EXPECT_TRUE(std::equal(whole.Pixels(), whole.Pixels() + 300 * 280, shared.Pixels()));
    FeltPainter::PaintAhead(tasks, 300, 280);
    FeltPainter::PaintAhead(tasks, 60, 90); // replaces the one before, which is dropped
    // The felt last painted ahead is 60 by 90, so this request must not be given it and still has
    // to come out right.
    for (const FeltPainter::Tile& tile : FeltPainter::PaintTiles(300, 280)) {
        EXPECT_TRUE(samePart(whole, tile));
    }
    const Engine::Picture small = FeltPainter::Paint(60, 90);
    const std::vector<FeltPainter::Tile> taken = FeltPainter::PaintTiles(60, 90);
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_TRUE(samePart(small, taken[0]));
    // Same size but another seed: the request below uses the default seed and must not receive
    // this felt.
    FeltPainter::PaintAhead(tasks, 30, 40, 3);
    const std::vector<FeltPainter::Tile> otherSeed = FeltPainter::PaintTiles(30, 40);
    EXPECT_TRUE(samePart(FeltPainter::Paint(30, 40), otherSeed[0]));
    // Shows that the two seeds really differ at this size; otherwise the line above would prove
    // nothing.
    EXPECT_FALSE(samePart(FeltPainter::Paint(30, 40, 3), otherSeed[0]));
}
