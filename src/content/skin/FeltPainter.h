#pragma once

#include "engine/core/TaskRunner.h"
#include "engine/render/Picture.h"

#include <cstdint>
#include <vector>

namespace Content {

// The board's background: green felt with a soft grain and a darker rim. The same size and seed
// give the same picture.
class FeltPainter {
public:
    static constexpr int MAX_SIDE = 4096;
    // Side of the tiles PaintTiles cuts the felt into.
    static constexpr int TILE_SIDE = 256;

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
    static std::vector<Tile> PaintTiles(int width, int height, std::uint32_t seed = 1,
                                        Engine::TaskRunner& tasks = Engine::TaskRunner::Inline());

    // Starts painting the tiles of that size on the helpers of `tasks` and returns at once, e.g.
    // while the window is being opened; the next PaintTiles of that size and seed takes them.
    // Tiles painted ahead before and not taken are dropped. Nothing is painted ahead without
    // helpers; with them, the tiles are done once `tasks` has finished.
    static void PaintAhead(Engine::TaskRunner& tasks, int width, int height, std::uint32_t seed = 1);

private:
    static std::vector<Tile> PaintTilesNow(int width, int height, std::uint32_t seed,
                                           Engine::TaskRunner& tasks);
};

} // namespace Content
