/*
 * Reads the pixels of a Picture as separate channels, so that tests can count ink or shapes in a
 * region. The predicates judge one Rgba and are passed as `is` to Count and Blobs, which call it
 * for pixels of a Box given in picture coordinates. Neither clips the box to the picture, so it
 * must lie inside.
 */
#pragma once

#include "engine/render/Picture.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace SkinTest {

struct Rgba {
    int R, G, B, A;
};

inline Rgba At(const Engine::Picture& p, int x, int y) {
    const std::uint32_t v = p.At(x, y);
    // Red is the lowest byte and alpha the highest: 0xff0000c8 reads as R 200, G 0, B 0, A 255.
    return {static_cast<int>(v & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>((v >> 16) & 0xff),
            static_cast<int>(v >> 24)};
}

// Solid ink of the two suit colours, not the light blends at edges.
inline bool IsRedInk(Rgba c) {
    return c.A > 200 && c.R > 150 && c.G < 80 && c.B < 80;
}
inline bool IsBlackInk(Rgba c) {
    return c.A > 200 && c.R < 60 && c.G < 60 && c.B < 60;
}
inline bool IsInk(Rgba c) {
    return IsRedInk(c) || IsBlackInk(c);
}

struct Box {
    int X0, Y0, X1, Y1; // half open
};

inline int Count(const Engine::Picture& p, Box b, const std::function<bool(Rgba)>& is) {
    int n = 0;
    for (int y = b.Y0; y < b.Y1; ++y) {
        for (int x = b.X0; x < b.X1; ++x) {
            n += is(At(p, x, y)) ? 1 : 0;
        }
    }
    return n;
}

// Number of 4-connected blobs of pixels that pass `is` inside the box.
inline int Blobs(const Engine::Picture& p, Box b, const std::function<bool(Rgba)>& is) {
    const int w = b.X1 - b.X0, h = b.Y1 - b.Y0;
    // Indexed from the box's own corner, not the picture's: with X0 10 and w 5, the pixel (12, Y0
    // + 1) is entry 7.
    std::vector<char> seen(static_cast<std::size_t>(w) * h, 0);
    int blobs = 0;
    std::vector<std::pair<int, int>> todo;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !is(At(p, b.X0 + x, b.Y0 + y))) {
                continue;
            }
            ++blobs;
            todo.push_back({x, y});
            seen[y * w + x] = 1;
            while (!todo.empty()) {
                const auto [cx, cy] = todo.back();
                todo.pop_back();
                const int next[4][2] = {{cx + 1, cy}, {cx - 1, cy}, {cx, cy + 1}, {cx, cy - 1}};
                for (const auto& n : next) {
                    if (n[0] >= 0 && n[1] >= 0 && n[0] < w && n[1] < h && !seen[n[1] * w + n[0]] &&
                        is(At(p, b.X0 + n[0], b.Y0 + n[1]))) {
                        seen[n[1] * w + n[0]] = 1;
                        todo.push_back({n[0], n[1]});
                    }
                }
            }
        }
    }
    return blobs;
}

} // namespace SkinTest
