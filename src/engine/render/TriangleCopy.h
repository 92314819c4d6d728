#pragma once

#include <cstdint>

#include "engine/render/DamageRegions.h"
#include "engine/render/PixelSpans.h"

namespace Engine {

// Textured triangles as SDL's software renderer draws them (2.26): corners on a half-pixel grid,
// pixel centres tested against the edges with the top-left rule, the nearest texel from the
// corners' barycentric weights, tinted and drawn over the target by its alpha. The texel is found
// by stepping a quotient and remainder along each row instead of dividing for every pixel, and
// each row is visited only where it lies inside the triangle.
namespace TriangleCopy {

struct Point {
    int X = 0;
    int Y = 0;
};

struct Texels {
    const std::uint32_t* Pixels = nullptr; // red in the low byte
    int Pitch = 0;                         // texels per row
    int Width = 0;
    int Height = 0;
};

// `corners` in half pixels (twice the truncated pixel coordinate), `at` the whole texels there.
// `alpha` false: the target keeps no alpha (it reads as opaque, its top byte is left clear).
void Draw(const PixelTarget& target, bool alpha, const PixelRect& clip, const Texels& texels,
          const Point corners[3], Point at[3], PixelSpans::Tint tint);

// Whether SDL takes the two triangles (0, 1, 2) and (0, 2, 3) of these corners for an upright
// rectangle, which it copies instead.
bool TakenAsRectangle(const float x[4], const float y[4]);

} // namespace TriangleCopy

} // namespace Engine
