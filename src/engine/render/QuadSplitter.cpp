/*
 * Cuts a quad into smaller ones by repeated halving until each piece passes a cost test,
 * discarding whatever lies outside the bounds. Split works through pending pieces on the `stack`
 * member instead of recursing, testing each with Meets, then Fits, before cutting it. Load is the
 * measure behind both forms of Fits. Positions and texture coordinates are halved as doubles and
 * become floats only on output. As the stack is shared between calls, one object must not run
 * Split on two threads at once.
 */
#include "engine/render/QuadSplitter.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Bounding box area times the largest texel coordinate, or infinity when a side is too long.
double Load(const double* x, const double* y, const double* u, const double* v, int textureWidth,
            int textureHeight) {
    const auto [xMin, xMax] = std::minmax({x[0], x[1], x[2], x[3]});
    const auto [yMin, yMax] = std::minmax({y[0], y[1], y[2], y[3]});
    const double width = xMax - xMin;
    const double height = yMax - yMin;
    // Written as negated comparisons so that a NaN side is refused as well; infinity exceeds any
    // budget.
    if (!(width <= QuadSplitter::PIECE_EXTENT) || !(height <= QuadSplitter::PIECE_EXTENT)) {
        return HUGE_VAL;
    }
    // Starting at one makes a solid quad cost its area alone. With a 4096-texel texture used up to
    // coordinate 1, 100 x 100 pixels cost 40,960,000 and fit, while 200 x 100 cost 81,920,000 and
    // must be cut.
    double texels = 1.0;
    if (textureWidth > 0 && textureHeight > 0) {
        for (int i = 0; i < 4; ++i) {
            texels = std::max({texels, std::abs(u[i]) * textureWidth, std::abs(v[i]) * textureHeight});
        }
    }
    return width * height * texels;
}

double Mid(double a, double b) {
    return a + (b - a) * 0.5;
}

} // namespace

bool QuadSplitter::Fits(const ScreenQuad& quad, int textureWidth, int textureHeight) {
    double x[4], y[4], u[4], v[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = quad.Points[i].X;
        y[i] = quad.Points[i].Y;
        u[i] = quad.Uv[i].X;
        v[i] = quad.Uv[i].Y;
    }
    return Load(x, y, u, v, textureWidth, textureHeight) <= PIECE_BUDGET;
}

bool QuadSplitter::Fits(const Piece& piece, int textureWidth, int textureHeight) {
    return Load(piece.X, piece.Y, piece.U, piece.V, textureWidth, textureHeight) <= PIECE_BUDGET;
}

// Compares bounding boxes, so a slanted piece near a corner may be kept although it misses the
// bounds. Touching an edge counts as meeting.
bool QuadSplitter::Meets(const Piece& piece, const Rect& bounds) {
    const auto [xMin, xMax] = std::minmax({piece.X[0], piece.X[1], piece.X[2], piece.X[3]});
    const auto [yMin, yMax] = std::minmax({piece.Y[0], piece.Y[1], piece.Y[2], piece.Y[3]});
    return xMax >= bounds.XMin() && xMin <= bounds.XMax() && yMax >= bounds.YMin() && yMin <= bounds.YMax();
}

void QuadSplitter::Split(const ScreenQuad& quad, int textureWidth, int textureHeight, const Rect& bounds,
                         std::vector<ScreenQuad>& out) {
    Piece whole{};
    for (int i = 0; i < 4; ++i) {
        whole.X[i] = quad.Points[i].X;
        whole.Y[i] = quad.Points[i].Y;
        whole.U[i] = quad.Uv[i].X;
        whole.V[i] = quad.Uv[i].Y;
    }
    if (!Meets(whole, bounds)) {
        return;
    }
    // A quad that already fits is passed on as it came, with no trip through doubles.
    if (Fits(whole, textureWidth, textureHeight)) {
        out.push_back(quad);
        return;
    }
    stack.clear();
    stack.push_back(whole);
    while (!stack.empty()) {
        Piece p = stack.back();
        stack.pop_back();
        // Repeated for each piece, so that parts out of view are not cut any further.
        if (!Meets(p, bounds)) {
            continue;
        }
        if (Fits(p, textureWidth, textureHeight)) {
            ScreenQuad q;
            for (int i = 0; i < 4; ++i) {
                q.Points[i] = {static_cast<float>(p.X[i]), static_cast<float>(p.Y[i])};
                q.Uv[i] = {static_cast<float>(p.U[i]), static_cast<float>(p.V[i])};
            }
            out.push_back(q);
            continue;
        }
        if (p.Depth >= MAXIMUM_DEPTH) {
            continue;
        }
        // Halve across the longer direction: corners 0-1 and 3-2 are the left and right edges,
        // 0-3 and 1-2 the bottom and top ones.
        auto length = [&p](int a, int b) { return std::hypot(p.X[b] - p.X[a], p.Y[b] - p.Y[a]); };
        // Opposite edges may differ in length, so the longer of each pair decides. A piece 300
        // wide and 100 high is cut into two of 150 x 100.
        const bool across = std::max(length(0, 3), length(1, 2)) >= std::max(length(0, 1), length(3, 2));
        // Across: a left and a right half; otherwise a bottom and a top half.
        const int pairs[2][4] = {{0, 1, 2, 3}, {0, 3, 2, 1}};
        // The second order swaps the roles of corners 1 and 3, letting the same code cut the other
        // pair of edges. Corners keep their own numbers, so the winding and the match with texture
        // coordinates survive.
        const int* k = pairs[across ? 0 : 1];
        // Edges k0-k3 and k1-k2 are cut in the middle; the first half keeps k0 and k1.
        Piece first = p;
        Piece second = p;
        first.Depth = second.Depth = p.Depth + 1;
        // Reads only from `p`, and gives both halves the same midpoints, so they share the cut
        // edge exactly.
        auto cut = [&](double(Piece::*values)[4]) {
            const double* from = p.*values;
            const double m03 = Mid(from[k[0]], from[k[3]]);
            const double m12 = Mid(from[k[1]], from[k[2]]);
            (first.*values)[k[3]] = m03;
            (first.*values)[k[2]] = m12;
            (second.*values)[k[0]] = m03;
            (second.*values)[k[1]] = m12;
        };
        cut(&Piece::X);
        cut(&Piece::Y);
        cut(&Piece::U);
        cut(&Piece::V);
        // The first half goes on last and is taken next. Finishing one half before the other keeps
        // the stack short, growing by at most one piece per level of depth.
        stack.push_back(second);
        stack.push_back(first);
    }
}

} // namespace Engine
