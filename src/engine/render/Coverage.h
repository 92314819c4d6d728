#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DamageRegions.h"

namespace Engine {

// The output pixels that quads drawn later surely cover with opaque pixels, in drawing order:
// what an earlier quad would draw there is drawn over, so only the rest of it is drawn.
class Coverage {
public:
    // Beyond this many parts, a quad's visible rest is left coarser (still holding every visible
    // pixel): the cutting costs more than it saves.
    static constexpr std::size_t MOST_PARTS = 64;

    void Clear();
    // The pixels quad `index` covers; indices come in increasing order.
    void Add(std::size_t index, const PixelRect& covered);
    bool Empty() const { return covers.empty(); }

    // The parts of `area` that no quad from `from` on covers, into `parts` (none when all are
    // covered, `area` alone when none is): bands of rows between the covers' edges, cut where
    // covers cross them, those of the same columns one above the other joined. Together they
    // hold every pixel of `area` left uncovered, and they never overlap.
    void Visible(std::size_t from, const PixelRect& area, std::vector<PixelRect>& parts) const;

private:
    struct Cover {
        std::size_t Index;
        PixelRect Rect;
    };
    void BuildBoxes() const;
    std::vector<Cover> covers;
    // boxes[i]: the box of every cover from i on, to pass over quads no later cover reaches.
    mutable std::vector<PixelRect> boxes;
    mutable bool boxesValid = false;
    // The covers that reach the area, the edges of its bands, one band's covered runs.
    mutable std::vector<PixelRect> reaching;
    mutable std::vector<int> edges;
    mutable std::vector<std::pair<int, int>> runs;
    mutable std::vector<PixelRect> band;
};

} // namespace Engine
