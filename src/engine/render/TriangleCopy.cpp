/*
 * Fills textured triangles into a 32-bit target with integer arithmetic, and tells which quads SDL
 * would take as rectangles. Draw works in half-pixel units, so pixel centres fall on odd
 * coordinates. Three edge values, stepped by constant amounts, give the covered span of each row;
 * two of them also weigh the texel coordinates, which Stepper carries along the span without
 * dividing.
 */
#include "engine/render/TriangleCopy.h"

#include <algorithm>
#include <cstdlib>

namespace Engine {

namespace TriangleCopy {

namespace {

// Twice the signed area of a, b and (x, y): positive when they run clockwise on screen, where y
// grows downwards, and zero on the line through a and b.
std::int64_t Cross(const Point& a, const Point& b, std::int64_t x, std::int64_t y) {
    return static_cast<std::int64_t>(b.X - a.X) * (y - a.Y) -
           static_cast<std::int64_t>(b.Y - a.Y) * (x - a.X);
}

// Decides which triangle gets a pixel centre exactly on a shared edge. Two neighbours wound the
// same way run along it in opposite directions, so it counts as top or left for just one of them.
bool IsTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise) {
        return (a.Y == b.Y && a.X < b.X) || b.Y < a.Y;
    }
    return (a.Y == b.Y && b.X < a.X) || a.Y < b.Y;
}

// Rounds towards minus infinity where C++ division rounds towards zero: -7 / 2 gives -4, not -3.
std::int64_t FloorDiv(std::int64_t n, std::int64_t d) {
    const std::int64_t q = n / d;
    return (n % d != 0 && (n < 0) != (d < 0)) ? q - 1 : q;
}

// Narrows [first, last] to the x where start + x * step >= 0.
void AtLeastZero(std::int64_t start, std::int64_t step, int& first, int& last) {
    // The value is constant along the row, so the row is wholly in or out. Later calls cannot
    // refill the empty span 1..0.
    if (step == 0) {
        if (start < 0) {
            first = 1;
            last = 0;
        }
        return;
    }
    if (step > 0) {
        // Rounded up: a start of -5 with step 2 first reaches zero or more at x = 3.
        first = static_cast<int>(std::max<std::int64_t>(first, FloorDiv(-start + step - 1, step)));
    } else {
        // Rounded down: a start of 5 with step -2 is last zero or more at x = 2.
        last = static_cast<int>(std::min<std::int64_t>(last, FloorDiv(start, -step)));
    }
}

// n / d for n >= 0 stepped by `step` per pixel: the quotient and remainder move without dividing.
struct Stepper {
    std::int64_t Quotient = 0;
    std::int64_t Remainder = 0;
    std::int64_t StepQuotient = 0;
    std::int64_t StepRemainder = 0;
    std::int64_t Divisor = 1;

    Stepper(std::int64_t n, std::int64_t step, std::int64_t d) : Divisor(d) {
        Quotient = FloorDiv(n, d);
        Remainder = n - Quotient * d;
        // Flooring keeps this in 0..d-1 even for a falling step, so Next carries at most once:
        // over 5, the values 7, 4, 1 give quotients 1, 0, 0.
        StepQuotient = FloorDiv(step, d);
        StepRemainder = step - StepQuotient * d;
    }
    void Next() {
        Quotient += StepQuotient;
        Remainder += StepRemainder;
        if (Remainder >= Divisor) {
            Remainder -= Divisor;
            ++Quotient;
        }
    }
};

} // namespace

// Corners are in half pixels, `at` in texels. Once there is something to draw, `at` is changed in
// the caller's array, so it must be filled afresh for each call.
void Draw(const PixelTarget& target, bool alpha, const PixelRect& clip, const Texels& texels,
          const Point corners[3], Point at[3], PixelSpans::Tint tint) {
    const Point& d0 = corners[0];
    const Point& d1 = corners[1];
    const Point& d2 = corners[2];
    std::int64_t area = Cross(d0, d1, d2.X, d2.Y);
    if (area == 0 || texels.Pixels == nullptr || texels.Width <= 0 || texels.Height <= 0) {
        return;
    }
    const int minX = std::min({d0.X, d1.X, d2.X});
    const int maxX = std::max({d0.X, d1.X, d2.X});
    const int minY = std::min({d0.Y, d1.Y, d2.Y});
    const int maxY = std::max({d0.Y, d1.Y, d2.Y});
    // Corners at 4 and 10 span pixels 2, 3 and 4, whose centres are 5, 7 and 9.
    const PixelRect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    const PixelRect rect = box.Intersection(target.Whole()).Intersection(clip);
    if (rect.Empty()) {
        return;
    }
    // The largest texel coordinate is one less: the weights reach it.
    {
        const int sMaxX = std::max({at[0].X, at[1].X, at[2].X});
        const int sMinX = std::min({at[0].X, at[1].X, at[2].X});
        const int sMaxY = std::max({at[0].Y, at[1].Y, at[2].Y});
        const int sMinY = std::min({at[0].Y, at[1].Y, at[2].Y});
        for (int i = 0; i < 3; ++i) {
            // Texels 0, 64, 64 become 0, 63, 63; a coordinate equal at all three corners is left
            // alone.
            if (sMaxX > sMinX && at[i].X == sMaxX) {
                --at[i].X;
            }
            if (sMaxY > sMinY && at[i].Y == sMaxY) {
                --at[i].Y;
            }
        }
    }
    const bool clockwise = area > 0;
    area = std::llabs(area);
    // Makes the edge values positive inside for either winding, so one test serves both.
    const int sign = clockwise ? 1 : -1;
    // One pixel is two half-pixel units, hence the doubling of every step.
    const std::int64_t step0 = sign * static_cast<std::int64_t>(d1.Y - d2.Y) * 2;
    const std::int64_t step1 = sign * static_cast<std::int64_t>(d2.Y - d0.Y) * 2;
    const std::int64_t down0 = sign * static_cast<std::int64_t>(d2.X - d1.X) * 2;
    const std::int64_t down1 = sign * static_cast<std::int64_t>(d0.X - d2.X) * 2;
    const std::int64_t step2 = sign * static_cast<std::int64_t>(d0.Y - d1.Y) * 2;
    const std::int64_t down2 = sign * static_cast<std::int64_t>(d1.X - d0.X) * 2;
    const std::int64_t px = static_cast<std::int64_t>(rect.X) * 2 + 1;
    const std::int64_t py = static_cast<std::int64_t>(rect.Y) * 2 + 1;
    // Exact values at the centre of the first pixel left after clipping, so a clipped draw gives a
    // pixel the same weights as a whole one. For corners (0, 0), (8, 0), (0, 8), the centre (1, 1)
    // gives 48, 8 and 8, adding up to the area, 64.
    std::int64_t row0 = sign * Cross(d1, d2, px, py);
    std::int64_t row1 = sign * Cross(d2, d0, px, py);
    std::int64_t row2 = sign * Cross(d0, d1, px, py);
    // In that triangle row0 runs 48, 32, 16, 0: the fourth centre lies on the slanted edge,
    // neither top nor left, and the bias of -1 leaves it out.
    const int bias0 = IsTopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = IsTopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = IsTopLeft(d0, d1, clockwise) ? 0 : -1;
    const std::int64_t s2s0X = at[0].X - at[2].X, s2s1X = at[1].X - at[2].X;
    const std::int64_t s2s0Y = at[0].Y - at[2].Y, s2s1Y = at[1].Y - at[2].Y;
    // The weights add up to area, so the third is not needed: a coordinate times area is w0 * (s0
    // - s2) + w1 * (s1 - s2) + s2 * area.
    const std::int64_t baseX = static_cast<std::int64_t>(at[2].X) * area;
    const std::int64_t baseY = static_cast<std::int64_t>(at[2].Y) * area;
    const std::int64_t stepX = step0 * s2s0X + step1 * s2s1X;
    const std::int64_t stepY = step0 * s2s0Y + step1 * s2s1Y;

    const bool modulateColour = tint.R != 255 || tint.G != 255 || tint.B != 255;
    const bool modulateAlpha = tint.A != 255;
    const std::uint32_t tr = tint.R, tg = tint.G, tb = tint.B, ta = tint.A;
    const int lastX = texels.Width - 1;
    const int lastY = texels.Height - 1;
    for (int y = 0; y < rect.Height; ++y, row0 += down0, row1 += down1, row2 += down2) {
        int first = 0;
        int last = rect.Width - 1;
        AtLeastZero(row0 + bias0, step0, first, last);
        AtLeastZero(row1 + bias1, step1, first, last);
        AtLeastZero(row2 + bias2, step2, first, last);
        if (first > last) {
            continue;
        }
        // Taken without the bias, which settles coverage only and would shift the texels.
        const std::int64_t w0 = row0 + first * step0;
        const std::int64_t w1 = row1 + first * step1;
        Stepper u(w0 * s2s0X + w1 * s2s1X + baseX, stepX, area);
        Stepper v(w0 * s2s0Y + w1 * s2s1Y + baseY, stepY, area);
        std::uint32_t* out = target.Row(rect.Y + y) + rect.X;
        for (int x = first; x <= last; ++x, u.Next(), v.Next()) {
            const int tx = static_cast<int>(std::clamp<std::int64_t>(u.Quotient, 0, lastX));
            const int ty = static_cast<int>(std::clamp<std::int64_t>(v.Quotient, 0, lastY));
            const std::uint32_t s = texels.Pixels[static_cast<std::ptrdiff_t>(ty) * texels.Pitch + tx];
            std::uint32_t r = s & 0xFF, g = (s >> 8) & 0xFF, b = (s >> 16) & 0xFF, a = s >> 24;
            if (modulateColour) {
                r = PixelSpans::Div255(r * tr);
                g = PixelSpans::Div255(g * tg);
                b = PixelSpans::Div255(b * tb);
            }
            if (modulateAlpha) {
                a = PixelSpans::Div255(a * ta);
            }
            // Colour is multiplied by the final alpha, so both tints must already be applied.
            if (a < 255u) {
                r = PixelSpans::Div255(r * a);
                g = PixelSpans::Div255(g * a);
                b = PixelSpans::Div255(b * a);
            }
            // Texels keep red in the lowest byte and the target keeps blue there, so the two trade
            // places. Without `alpha` the top byte is written as zero.
            const std::uint32_t d = out[x];
            const std::uint32_t keep = 255u - a;
            const std::uint32_t colour = (r + PixelSpans::Div255(keep * ((d >> 16) & 0xFF))) << 16 |
                                         (g + PixelSpans::Div255(keep * ((d >> 8) & 0xFF))) << 8 |
                                         (b + PixelSpans::Div255(keep * (d & 0xFF)));
            out[x] = alpha ? colour | (a + PixelSpans::Div255(keep * (d >> 24))) << 24 : colour;
        }
    }
}

// The corners (0, 0), (10, 0), (10, 10), (0, 10) give a = 0 and b = 2, and corners 3 and 1 both
// fit: true. The same corners listed from (0, 10), (0, 0) onwards give a = 2 and b = 3, and corner
// 0 fits neither way: false. Comparisons are exact, so the smallest tilt gives false.
bool TakenAsRectangle(const float x[4], const float y[4]) {
    // SDL pairs the second triangle (0, 2, 3) with the first: its top-left and bottom-right
    // corners, then the third corner of each must make an upright right angle with them.
    const int k0 = 0, k1 = 2, k2 = 3;
    int a = 0;
    if (x[k0] <= x[k1] && y[k0] <= y[k1]) {
        a = (x[k0] <= x[k2] && y[k0] <= y[k2]) ? k0 : k2;
    } else {
        a = (x[k1] <= x[k2] && y[k1] <= y[k2]) ? k1 : k2;
    }
    int b = 0;
    if (x[k0] >= x[k1] && y[k0] >= y[k1]) {
        b = (x[k0] >= x[k2] && y[k0] >= y[k2]) ? k0 : k2;
    } else {
        b = (x[k1] >= x[k2] && y[k1] >= y[k2]) ? k1 : k2;
    }
    const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
    const int c2 = (0 != a && 0 != b) ? 0 : (1 != a && 1 != b) ? 1 : 2;
    const auto rightAngle = [&](int third) {
        return (x[a] == x[third] && y[b] == y[third]) || (y[a] == y[third] && x[b] == x[third]);
    };
    return rightAngle(c) && rightAngle(c2);
}

} // namespace TriangleCopy

} // namespace Engine
