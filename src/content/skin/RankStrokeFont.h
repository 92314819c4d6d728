#pragma once

#include "content/skin/Path.h"

#include <string_view>

namespace Content {

// The card ranks (A, 2 to 10, J, Q, K) drawn as bold rounded strokes, so that cards can be painted
// with no font at all. Other characters are skipped.
class RankStrokeFont {
public:
    // Stroke width as a share of the capital height.
    static constexpr float WEIGHT = 0.17f;

    // Ink width of `text` at this capital height.
    static float Measure(std::string_view text, float capHeight);
    // Adds `text` with the top-left corner of its ink at `origin` (in the path's coordinates).
    static void Add(Path& path, std::string_view text, Point origin, float capHeight);
};

} // namespace Content
