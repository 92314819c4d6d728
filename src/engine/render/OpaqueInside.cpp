/*
 * Works out which output pixels a textured quad is sure to hide. Measure scans a texture for a
 * block of fully opaque texels around its middle; Covered trims such a block to what the quad
 * shows, maps it to the screen and fits an upright pixel rectangle inside the result. Neither
 * keeps state, so a block measured once can serve many quads showing the same texels. The rounding
 * goes inwards throughout, because a rectangle too small only costs extra drawing while one too
 * large would leave out something visible.
 */
#include "engine/render/OpaqueInside.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

bool Opaque(std::uint32_t texel) {
    return (texel >> 24) == 0xFFu;
}

// Every texel of the rectangle is opaque; stops at the first that is not.
bool AllOpaque(const std::uint32_t* texels, int pitch, const PixelRect& r) {
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
        const std::uint32_t* row = texels + static_cast<std::ptrdiff_t>(y) * pitch;
        std::uint32_t all = 0xFFFFFFFFu;
        for (int x = r.X; x < r.X + r.Width; ++x) {
            // ANDing the row keeps the top byte at 0xFF only when each texel has it there: a
            // single alpha of 0xFE makes the result 0xFE. One test a row is then enough.
            all &= row[x];
        }
        if (!Opaque(all)) {
            return false;
        }
    }
    return true;
}

struct Point {
    double X;
    double Y;
};

// Whether `p` lies inside (or on) the convex quad with corners in order, either winding.
bool InsideConvex(const Point (&quad)[4], Point p) {
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < 4; ++i) {
        const Point a = quad[i];
        const Point b = quad[(i + 1) % 4];
        // The sign says on which side of the edge a-b the point lies. Inside, the four signs
        // agree, and which sign it is depends on the winding, so only a mix means outside. Values
        // within 1e-9 of zero count as on the edge and as neither sign.
        const double cross = (b.X - a.X) * (p.Y - a.Y) - (b.Y - a.Y) * (p.X - a.X);
        positive = positive || cross > 1e-9;
        negative = negative || cross < -1e-9;
    }
    return !(positive && negative);
}

// Testing the four corners is enough because the quad is convex: what lies between points inside
// it is inside too.
bool BoxInside(const Point (&quad)[4], double x0, double y0, double x1, double y1) {
    return InsideConvex(quad, {x0, y0}) && InsideConvex(quad, {x1, y0}) && InsideConvex(quad, {x1, y1}) &&
           InsideConvex(quad, {x0, y1});
}

} // namespace

PixelRect OpaqueInside::Measure(const std::uint32_t* texels, int pitch, int width, int height) {
    // The pitch is counted in texels, not bytes, so it can't be less than the width.
    if (texels == nullptr || width <= 0 || height <= 0 || pitch < width) {
        return {};
    }
    const int midX = width / 2;
    const int midY = height / 2;
    const std::uint32_t* middleRow = texels + static_cast<std::ptrdiff_t>(midY) * pitch;
    if (!Opaque(middleRow[midX])) {
        return {};
    }
    int left = midX;
    int right = midX;
    while (left > 0 && Opaque(middleRow[left - 1])) {
        --left;
    }
    while (right + 1 < width && Opaque(middleRow[right + 1])) {
        ++right;
    }
    int top = midY;
    int bottom = midY;
    while (top > 0 && Opaque(texels[static_cast<std::ptrdiff_t>(top - 1) * pitch + midX])) {
        --top;
    }
    while (bottom + 1 < height && Opaque(texels[static_cast<std::ptrdiff_t>(bottom + 1) * pitch + midX])) {
        ++bottom;
    }
    // Rounded corners cost about a third of their radius on each side; a hole in the middle ends
    // the search with nothing.
    constexpr int MOST_STEPS = 48;
    // The two runs only prove the middle row and column, so the whole rectangle is tested and
    // shrunk by one texel a side until it passes. In a 10x10 texture with just its four corner
    // texels transparent, both runs are 0..9; step 0 fails on a corner and step 1 returns {1, 1,
    // 8, 8}.
    for (int step = 0; step < MOST_STEPS; ++step) {
        const PixelRect r{left + step, top + step, right - left + 1 - 2 * step, bottom - top + 1 - 2 * step};
        if (r.Empty()) {
            break;
        }
        if (AllOpaque(texels, pitch, r)) {
            return r;
        }
    }
    return {};
}

PixelRect OpaqueInside::Covered(const ScreenQuad& quad, int textureWidth, int textureHeight,
                                const PixelRect& inside, float texelMargin, float pixelMargin) {
    if (inside.Empty() || textureWidth <= 0 || textureHeight <= 0) {
        return {};
    }
    // The affine map from texture coordinates to the screen, from corners 0, 1 and 3.
    const double du1 = quad.Uv[1].X - quad.Uv[0].X;
    const double dv1 = quad.Uv[1].Y - quad.Uv[0].Y;
    const double du3 = quad.Uv[3].X - quad.Uv[0].X;
    const double dv3 = quad.Uv[3].Y - quad.Uv[0].Y;
    const double det = du1 * dv3 - du3 * dv1;
    // Texture corners on one line give no map to invert. Written as a negation so that a
    // determinant that is not a number is refused too.
    if (!(std::fabs(det) > 1e-12)) {
        return {};
    }
    const double ex1 = quad.Points[1].X - quad.Points[0].X;
    const double ey1 = quad.Points[1].Y - quad.Points[0].Y;
    const double ex3 = quad.Points[3].X - quad.Points[0].X;
    const double ey3 = quad.Points[3].Y - quad.Points[0].Y;
    // screen = P0 + M * (uv - uv0), M = E * inverse(D), D's columns (du1, dv1) and (du3, dv3).
    const double mxu = (ex1 * dv3 - ex3 * dv1) / det;
    const double mxv = (ex3 * du1 - ex1 * du3) / det;
    const double myu = (ey1 * dv3 - ey3 * dv1) / det;
    const double myv = (ey3 * du1 - ey1 * du3) / det;
    // The texels the quad shows, within the opaque ones, shrunk for filtering.
    double u0 = std::min({quad.Uv[0].X, quad.Uv[1].X, quad.Uv[2].X, quad.Uv[3].X}) * textureWidth;
    double u1 = std::max({quad.Uv[0].X, quad.Uv[1].X, quad.Uv[2].X, quad.Uv[3].X}) * textureWidth;
    double v0 = std::min({quad.Uv[0].Y, quad.Uv[1].Y, quad.Uv[2].Y, quad.Uv[3].Y}) * textureHeight;
    double v1 = std::max({quad.Uv[0].Y, quad.Uv[1].Y, quad.Uv[2].Y, quad.Uv[3].Y}) * textureHeight;
    // With a 100-texel-wide texture shown whole, opaque columns 3 to 97 and a margin of 1, u runs
    // from 4 to 96.
    u0 = std::max(u0, static_cast<double>(inside.X)) + texelMargin;
    v0 = std::max(v0, static_cast<double>(inside.Y)) + texelMargin;
    u1 = std::min(u1, static_cast<double>(inside.X + inside.Width)) - texelMargin;
    v1 = std::min(v1, static_cast<double>(inside.Y + inside.Height)) - texelMargin;
    if (!(u1 > u0 && v1 > v0)) {
        return {};
    }
    const auto toScreen = [&](double u, double v) {
        const double su = u / textureWidth - quad.Uv[0].X;
        const double sv = v / textureHeight - quad.Uv[0].Y;
        return Point{quad.Points[0].X + mxu * su + mxv * sv, quad.Points[0].Y + myu * su + myv * sv};
    };
    const Point corners[4] = {toScreen(u0, v0), toScreen(u1, v0), toScreen(u1, v1), toScreen(u0, v1)};
    double xs[4];
    double ys[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = corners[i].X;
        ys[i] = corners[i].Y;
        // The bound also keeps the conversions to int at the end within range.
        if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]) || std::fabs(xs[i]) > 1e7 ||
            std::fabs(ys[i]) > 1e7) {
            return {};
        }
    }
    // Sorted, the outer values give the bounding box and the middle two the first candidate. An
    // unturned rectangle from 10 to 110 sorts to 10, 10, 110, 110, so its middle pair is already
    // the full width.
    std::sort(xs, xs + 4);
    std::sort(ys, ys + 4);
    // An upright box inside the (perhaps turned) rectangle: between the middle corners, which holds
    // for small turns, or the bounding box shrunk about the middle, which holds for large ones.
    double bx0 = xs[1];
    double bx1 = xs[2];
    double by0 = ys[1];
    double by1 = ys[2];
    if (!BoxInside(corners, bx0, by0, bx1, by1)) {
        // No width means no area, so this candidate loses to a shrunk box that has some.
        bx1 = bx0;
    }
    const double midX = (xs[0] + xs[3]) * 0.5;
    const double midY = (ys[0] + ys[3]) * 0.5;
    const double halfW = (xs[3] - xs[0]) * 0.5;
    const double halfH = (ys[3] - ys[0]) * 0.5;
    double low = 0.0;
    double high = 1.0;
    // Bisects for the largest scale that fits; low only takes scales that passed, so the box it
    // gives is inside. For a diamond reaching 100 from its middle, t = 0.5 passes with its corners
    // on the edges and larger scales fail, leaving a box of 50 each way.
    for (int i = 0; i < 12; ++i) {
        const double t = (low + high) * 0.5;
        if (BoxInside(corners, midX - halfW * t, midY - halfH * t, midX + halfW * t, midY + halfH * t)) {
            low = t;
        } else {
            high = t;
        }
    }
    // Halving stops just short of 1, which would shave a sliver off an upright rectangle, so the
    // full box is tried by itself.
    if (BoxInside(corners, xs[0], ys[0], xs[3], ys[3])) {
        low = 1.0;
    }
    const double scaledArea = 4.0 * halfW * halfH * low * low;
    if (scaledArea > std::max(bx1 - bx0, 0.0) * std::max(by1 - by0, 0.0)) {
        bx0 = midX - halfW * low;
        bx1 = midX + halfW * low;
        by0 = midY - halfH * low;
        by1 = midY + halfH * low;
    }
    // Rounds inwards to whole pixels, x1 and y1 being exclusive: 10.2 to 50.7 with a margin of 0.5
    // gives 11 and 50, which is columns 11 to 49.
    const double x0 = std::ceil(bx0 + pixelMargin);
    const double y0 = std::ceil(by0 + pixelMargin);
    const double x1 = std::floor(bx1 - pixelMargin);
    const double y1 = std::floor(by1 - pixelMargin);
    if (!(x1 > x0 && y1 > y0)) {
        return {};
    }
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

} // namespace Engine
