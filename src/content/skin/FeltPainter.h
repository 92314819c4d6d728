#pragma once

#include "engine/core/TaskRunner.h"
#include "engine/render/Picture.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Content {

// The board's background: green felt with a soft grain and a darker rim. The same size and seed
// give the same picture.
class FeltPainter {
public:
    static constexpr int MAX_SIDE = 4096;
    // Side of the tiles PaintTiles cuts the felt into.
    static constexpr int TILE_SIDE = 256;
    // Part of the key of kept felts: raise it with any change to what a felt looks like, so that
    // a felt kept by an earlier version is painted afresh.
    static constexpr std::uint32_t VERSION = 1;
    // The kept felt's name in the data folder.
    static constexpr const char* FILE_NAME = "felt.pixels";

    // A part of the felt: the pixels of columns [X0, X1) and rows [Y0, Y1) of the whole.
    struct Tile {
        int X0 = 0;
        int Y0 = 0;
        int X1 = 0;
        int Y1 = 0;
        Engine::Picture Picture;
    };

    // Sides are kept within 1 and MAX_SIDE. Bands of rows are shared out on `tasks`.
    static Engine::Picture Paint(int width, int height, std::uint32_t seed = 1,
                                 Engine::TaskRunner& tasks = Engine::TaskRunner::Inline());

    // The felt of that size (kept as Paint keeps it) cut into tiles of TILE_SIDE, in rows from the
    // top, left to right. Each tile reaches one pixel into its right and lower neighbours: SDL's
    // software renderer may leave a seam between two triangles that merely touch. Each holds the
    // pixels of its part of Paint. Tiles painted ahead at the same size and seed are handed over
    // (waited for if still being painted) instead of painting them again.
    // `keepIn`, when given, is set to the file the tiles are to be kept in for the next start: the
    // file PaintAhead was given, when the tiles were painted rather than read from it.
    static std::vector<Tile> PaintTiles(int width, int height, std::uint32_t seed = 1,
                                        Engine::TaskRunner& tasks = Engine::TaskRunner::Inline(),
                                        std::optional<std::filesystem::path>* keepIn = nullptr);

    // Starts painting the tiles of that size on the helpers of `tasks` and returns at once, e.g.
    // while the window is being opened; the next PaintTiles of that size and seed takes them.
    // Tiles painted ahead before and not taken are dropped. Nothing is painted ahead without
    // helpers; with them, the tiles are done once `tasks` has finished.
    // With a `file`, the tiles are read from it when it holds this felt (see ReadTiles), and
    // painted only when it does not.
    static void PaintAhead(Engine::TaskRunner& tasks, int width, int height, std::uint32_t seed = 1,
                           std::optional<std::filesystem::path> file = std::nullopt);

    // The tiles PaintTiles gives, from a file that KeepTiles wrote: none when the file is missing,
    // damaged or holds another felt (another size, seed or VERSION), or when rows painted afresh
    // to check them differ from it. Tiles read are the same to the byte as tiles painted.
    static std::optional<std::vector<Tile>> ReadTiles(const std::filesystem::path& file, int width,
                                                      int height, std::uint32_t seed = 1);
    // Keeps the tiles of that felt, all of PaintTiles' in its order, for ReadTiles. False, with
    // the reason, when the file could not be written.
    static bool KeepTiles(const std::filesystem::path& file, int width, int height, std::uint32_t seed,
                          const std::vector<std::uint32_t>& pixels, std::string& problem);
    // The number of pixels KeepTiles takes: those of all tiles of that felt, one after another.
    static std::size_t TilePixels(int width, int height);

private:
    static std::vector<Tile> CutTiles(int width, int height);
    static std::vector<Tile> PaintTilesNow(int width, int height, std::uint32_t seed,
                                           Engine::TaskRunner& tasks);
};

} // namespace Content
