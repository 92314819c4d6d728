#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/render/ScreenQuad.h"

namespace Engine {

// Cuts a quad drawn as two triangles into pieces that SDL's software rasteriser (2.26) draws
// correctly, and drops the pieces that lie outside the output. That rasteriser computes texel
// positions in 32-bit fixed point: 4 x twice a triangle's area in pixels x the largest texel
// coordinate must stay below 2^31, or it reads outside the texture and may crash (a 1080 x 1920
// quad with a 260 x 260 texture does; untextured, twice the area must stay below 2^29).
class QuadSplitter {
public:
    // Pieces keep width x height of their bounding box (at least twice a triangle's area) times
    // their largest texel coordinate within this, 8 times below the limit: about 128 x 128 pixels
    // with a 4096-texel texture, a whole screen with a small one.
    static constexpr double PIECE_BUDGET = 67108864.0; // 2^26
    // And no side longer than this, so that no edge product nears the limit either.
    static constexpr double PIECE_EXTENT = 8192.0;
    // Halvings before a piece that still does not fit is dropped (enough for any finite float).
    static constexpr int MAXIMUM_DEPTH = 300;

    // Appends to `out` the pieces of `quad` that meet `bounds`; the texture size is 0 x 0 for a
    // solid quad. Texture coordinates are interpolated across the quad.
    void Split(const ScreenQuad& quad, int textureWidth, int textureHeight, const Rect& bounds,
               std::vector<ScreenQuad>& out);

    // True when the quad can go to the rasteriser as it is.
    static bool Fits(const ScreenQuad& quad, int textureWidth, int textureHeight);

private:
    struct Piece {
        double X[4], Y[4], U[4], V[4];
        int Depth;
    };
    static bool Fits(const Piece& piece, int textureWidth, int textureHeight);
    static bool Meets(const Piece& piece, const Rect& bounds);

    std::vector<Piece> stack;
};

} // namespace Engine
