#pragma once

#include <cstdint>

#include "engine/render/DamageRegions.h"
#include "engine/render/ScreenQuad.h"

namespace Engine {

// Where a picture is surely opaque, and which output pixels a quad showing it surely covers: a
// pixel there ends up the same whatever was drawn beneath it, so what lies beneath need not be
// drawn. A card's face is opaque inside its rounded corners; a felt is opaque everywhere.
class OpaqueInside {
public:
    // A rectangle of texels (alpha in the top byte) around the middle that are all fully opaque,
    // as large as a few steps inwards from the middle row's and column's opaque runs find; empty
    // when the middle texel is not opaque.
    static PixelRect Measure(const std::uint32_t* texels, int pitch, int width, int height);

    // The upright rectangle of output pixels the quad's texels in `inside` surely cover, drawn
    // with a fully opaque tint: the quad must be a rectangle on screen (turned or not). The texels
    // are shrunk by `texelMargin` (what filtering reaches) and the pixels by `pixelMargin` (what
    // rounding moves) before that; empty when nothing is left or the quad is degenerate.
    static PixelRect Covered(const ScreenQuad& quad, int textureWidth, int textureHeight,
                             const PixelRect& inside, float texelMargin, float pixelMargin);
};

} // namespace Engine
