/*
 * Checks how a painted felt is kept in a file and taken back, with freshly painted tiles as the
 * measure for each result. Data goes from PaintTiles through a joined run of pixels into
 * KeepTiles, and comes back either directly through ReadTiles or through PaintAhead, whose result
 * the next PaintTiles call picks up. The last test runs the same path inside a scene, where the
 * background component leaves the writing to later work. Within each test the steps share one
 * file, so each step depends on what the one before left there.
 */
#include "content/FeltBackground.h"
#include "content/skin/FeltPainter.h"

#include "engine/EngineTestSupport.h"
#include "platform/PixelFile.h"
#include "platform/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using Content::FeltPainter;

namespace {

// The pixels of all tiles, one after another, as the felt is kept.
std::vector<std::uint32_t> Joined(const std::vector<FeltPainter::Tile>& tiles) {
    // Neighbouring tiles overlap by one pixel, so the result is longer than width times height. A
    // felt of 600 by 530 in three columns and three rows gives 602 * 532 = 320264 pixels, not
    // 318000.
    std::vector<std::uint32_t> pixels;
    for (const FeltPainter::Tile& tile : tiles) {
        const std::uint32_t* p = tile.Picture.Pixels();
        pixels.insert(pixels.end(), p,
                      p + static_cast<std::size_t>(tile.Picture.Width()) * tile.Picture.Height());
    }
    return pixels;
}

bool SameTiles(const std::vector<FeltPainter::Tile>& a, const std::vector<FeltPainter::Tile>& b) {
    // The sizes must agree first, because the loop below indexes both lists with one counter.
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Joining drops the tile borders, so two different cuts could yield the same run of
        // pixels; the bounds are therefore compared on their own.
        if (a[i].X0 != b[i].X0 || a[i].Y0 != b[i].Y0 || a[i].X1 != b[i].X1 || a[i].Y1 != b[i].Y1) {
            return false;
        }
    }
    return Joined(a) == Joined(b);
}

} // namespace

// One file is taken through its states in order: absent, kept, asked for with the wrong key, and
// kept with altered pixels.
TEST(FeltFile, KeptTilesReadBackTheSameToTheByteAndOnlyForTheirOwnFelt) {
    PlatformTest::TempFolder folder;
    const auto file = folder.Path() / FeltPainter::FILE_NAME;
    EXPECT_FALSE(FeltPainter::ReadTiles(file, 600, 530)) << "nothing kept yet";

    const std::vector<FeltPainter::Tile> painted = FeltPainter::PaintTiles(600, 530);
    // Three columns by three rows, so there are inner tiles and tiles clipped at the right and
    // bottom edges.
    ASSERT_EQ(painted.size(), 9u);
    std::vector<std::uint32_t> pixels = Joined(painted);
    ASSERT_EQ(pixels.size(), FeltPainter::TilePixels(600, 530));
    std::string problem;
    // The seed is given as 1 here and left out in the calls around it; the test relies on the
    // default seed painting the same felt as 1.
    ASSERT_TRUE(FeltPainter::KeepTiles(file, 600, 530, 1, pixels, problem)) << problem;

    std::optional<std::vector<FeltPainter::Tile>> read = FeltPainter::ReadTiles(file, 600, 530);
    ASSERT_TRUE(read);
    // This comparison comes before any pixels are released, so it looks at what came out of the
    // file and not at a repaint.
    EXPECT_TRUE(SameTiles(*read, painted));
    // Tiles read can let their pixels go and paint them again, as painted ones can.
    for (FeltPainter::Tile& tile : *read) {
        ASSERT_TRUE(tile.Picture.CanRelease());
        tile.Picture.ReleasePixels();
    }
    // Reading the pixels of a released tile paints them again, so a tile read from the file must
    // also know how to paint its own part.
    EXPECT_TRUE(SameTiles(*read, painted));

    // Another size or seed is another felt.
    EXPECT_FALSE(FeltPainter::ReadTiles(file, 600, 531));
    EXPECT_FALSE(FeltPainter::ReadTiles(file, 601, 530));
    EXPECT_FALSE(FeltPainter::ReadTiles(file, 600, 530, 2));
    // Ten pixels cannot fill a felt that needs 320264, so the call is refused.
    EXPECT_FALSE(FeltPainter::KeepTiles(file, 600, 530, 1, std::vector<std::uint32_t>(10), problem));

    // A felt kept whole and sound but not as this program paints it (another painter, other
    // floating point) is not used either.
    pixels.back() ^= 0x00010000U;
    // Keeping succeeds because the number of pixels is right; the changed pixel is noticed only
    // when the file is read.
    ASSERT_TRUE(FeltPainter::KeepTiles(file, 600, 530, 1, pixels, problem)) << problem;
    EXPECT_FALSE(FeltPainter::ReadTiles(file, 600, 530));
}

// Each round calls PaintAhead and then PaintTiles with the same size and seed. The tiles must be
// equal every time, and keepIn alone tells whether they still have to be written.
TEST(FeltFile, PaintedAheadFromTheFileOrPaintedAndToBeKept) {
    PlatformTest::TempFolder folder;
    const auto file = folder.Path() / FeltPainter::FILE_NAME;
    Engine::TaskRunner tasks(2);
    const std::vector<FeltPainter::Tile> painted = FeltPainter::PaintTiles(520, 270);

    // Nothing kept: painted, and to be kept in the file.
    FeltPainter::PaintAhead(tasks, 520, 270, 1, file);
    // PaintTiles only reports the path here; writing the file is left to the caller, as the
    // KeepTiles call below does.
    std::optional<std::filesystem::path> keepIn;
    EXPECT_TRUE(
        SameTiles(FeltPainter::PaintTiles(520, 270, 1, Engine::TaskRunner::Inline(), &keepIn), painted));
    EXPECT_EQ(keepIn, file);

    // Kept: read, nothing to keep.
    std::string problem;
    ASSERT_TRUE(FeltPainter::KeepTiles(file, 520, 270, 1, Joined(painted), problem)) << problem;
    FeltPainter::PaintAhead(tasks, 520, 270, 1, file);
    // The path from the first round is cleared, so the check below speaks for this call alone.
    keepIn.reset();
    EXPECT_TRUE(
        SameTiles(FeltPainter::PaintTiles(520, 270, 1, Engine::TaskRunner::Inline(), &keepIn), painted));
    EXPECT_FALSE(keepIn);

    // Cut short: painted again, and kept again.
    std::string bytes = PlatformTest::ReadFile(file);
    PlatformTest::WriteFile(file, bytes.substr(0, bytes.size() / 2));
    FeltPainter::PaintAhead(tasks, 520, 270, 1, file);
    EXPECT_TRUE(
        SameTiles(FeltPainter::PaintTiles(520, 270, 1, Engine::TaskRunner::Inline(), &keepIn), painted));
    // keepIn was empty after the second round, so a path here was set by this last call.
    EXPECT_EQ(keepIn, file);
}

TEST(FeltFile, TheBackgroundKeepsItsFeltAfterTheFirstPicture) {
    PlatformTest::TempFolder folder;
    const auto file = folder.Path() / FeltPainter::FILE_NAME;
    Engine::TaskRunner tasks(2);
    // The file outlives the scene: the first round writes it and the second finds it.
    for (const bool kept : {false, true}) {
        EngineTest::FixedScene f;
        f.Scene.GetScreen().SetSize(300, 280);
        // The size matches the screen set above, so that the background can use the felt painted
        // ahead.
        FeltPainter::PaintAhead(tasks, 300, 280, 1, file);
        Content::FeltBackground& felt = f.MakeCanvas("Felt").AddComponent<Content::FeltBackground>();
        f.Scene.Frame();
        ASSERT_EQ(felt.Tiles().size(), 4u);
        EXPECT_EQ(f.Scene.HasLaterWork(), !kept) << "kept already: " << kept;
        EXPECT_EQ(std::filesystem::exists(file), kept) << "written only as work after the first picture";
        // The loop body is empty because the call does the work itself; it runs until nothing is
        // left, and in the first round this writes the file.
        while (f.Scene.RunLaterWork()) {
        }
        std::optional<std::vector<FeltPainter::Tile>> read = FeltPainter::ReadTiles(file, 300, 280);
        ASSERT_TRUE(read);
        for (std::size_t i = 0; i < read->size(); ++i) {
            // The tiles shown and the tiles read are in the same order, so one index pairs them.
            const Engine::Picture& shown = *felt.Tiles()[i]->GetPicture();
            const Engine::Picture& again = (*read)[i].Picture;
            ASSERT_EQ(shown.Width(), again.Width());
            ASSERT_EQ(shown.Height(), again.Height());
            EXPECT_TRUE(
                std::equal(shown.Pixels(), shown.Pixels() + shown.Width() * shown.Height(), again.Pixels()));
        }
    }
}
