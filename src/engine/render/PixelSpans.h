#pragma once

#include <cstdint>

#include "engine/render/DamageRegions.h"

namespace Engine {

// A 32-bit output picture as SDL's software renderer keeps it: blue in the low byte, then green,
// red and alpha (unused by an output without alpha). Rows are `Pitch` pixels apart.
struct PixelTarget {
    std::uint32_t* Pixels = nullptr;
    int Pitch = 0;
    int Width = 0;
    int Height = 0;

    PixelRect Whole() const { return {0, 0, Width, Height}; }
    std::uint32_t* Row(int y) const { return Pixels + static_cast<std::ptrdiff_t>(y) * Pitch; }
};

// The rectangles the game draws most, filled a row at a time with the very arithmetic of SDL's
// software renderer (so that the picture stays the same to the level): solid rectangles, plain or
// blended, and unscaled upright copies of a texture (red in the low byte, as Picture keeps it),
// opaque or blended, with a colour and alpha tint. The loops carry no division: plain C++ the
// compiler vectorises on every target (the browser's included), and SSE2 for the untinted
// blended copy, which plain C++ does not vectorise well, where there is SSE2.
namespace PixelSpans {

// x / 255 rounded down, without dividing, for x in [0, 65534] (any product
// of two channels).
constexpr std::uint32_t Div255(std::uint32_t x) {
    return (x + 1u + (x >> 8)) >> 8;
}

// Sets every pixel of `area` (within the target) to `value`, a pixel of the target's layout.
void Fill(const PixelTarget& target, const PixelRect& area, std::uint32_t value);
// Blends a colour over `area` with alpha `a` (straight channels).
void FillBlend(const PixelTarget& target, const PixelRect& area, std::uint8_t r, std::uint8_t g,
               std::uint8_t b, std::uint8_t a);

struct Tint {
    std::uint8_t R = 255, G = 255, B = 255, A = 255;
    bool Plain() const { return R == 255 && G == 255 && B == 255 && A == 255; }
};

// Copies texels to `area` (within the target), the texel for the area's top left pixel at
// `texels`, rows `texelPitch` texels apart. `blend` false replaces the pixels (the texels are
// fully opaque); true draws them over by their alpha.
void Copy(const PixelTarget& target, const PixelRect& area, const std::uint32_t* texels, int texelPitch,
          Tint tint, bool blend);

} // namespace PixelSpans
} // namespace Engine
