/*
 * Does the arithmetic of whole-pixel rectangles and gathers changed areas into a short list of
 * them. Reach turns points into a rectangle of the kind Add takes; Add merges it with its
 * neighbours, keeping the list within MAXIMUM_RECTANGLES and free of overlaps. FitTo then clips
 * the list to the output and weighs its area, while Cuts tests a rectangle against the list as it
 * stands.
 */
#include "engine/render/DamageRegions.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The comparisons are strict, so rectangles that merely share an edge do not overlap.
bool PixelRect::Overlaps(const PixelRect& other) const {
    return !Empty() && !other.Empty() && X < other.X + other.Width && other.X < X + Width &&
           Y < other.Y + other.Height && other.Y < Y + Height;
}

bool PixelRect::Holds(const PixelRect& other) const {
    return other.Empty() || (!Empty() && other.X >= X && other.Y >= Y && other.X + other.Width <= X + Width &&
                             other.Y + other.Height <= Y + Height);
}

PixelRect PixelRect::Intersection(const PixelRect& other) const {
    if (!Overlaps(other)) {
        return {};
    }
    const int x0 = std::max(X, other.X);
    const int y0 = std::max(Y, other.Y);
    const int x1 = std::min(X + Width, other.X + other.Width);
    const int y1 = std::min(Y + Height, other.Y + other.Height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// An empty rectangle adds nothing, wherever it lies, so a default one can start a running box.
PixelRect PixelRect::Box(const PixelRect& other) const {
    if (other.Empty()) {
        return *this;
    }
    if (Empty()) {
        return other;
    }
    const int x0 = std::min(X, other.X);
    const int y0 = std::min(Y, other.Y);
    const int x1 = std::max(X + Width, other.X + other.Width);
    const int y1 = std::max(Y + Height, other.Y + other.Height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect DamageRegions::Reach(const Vector2* points, std::size_t count, int margin) {
    if (count == 0) {
        return {};
    }
    // One point that is not finite empties the whole result, since it has no pixel position.
    for (std::size_t i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].X) || !std::isfinite(points[i].Y)) {
            return {};
        }
    }
    float x0 = points[0].X, x1 = x0, y0 = points[0].Y, y1 = y0;
    for (std::size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, points[i].X);
        x1 = std::max(x1, points[i].X);
        y0 = std::min(y0, points[i].Y);
        y1 = std::max(y1, points[i].Y);
    }
    // Kept within a range whole pixels can hold; the output clips it further.
    constexpr float LIMIT = 1.0e6f;
    const auto m = static_cast<float>(margin);
    // Rounding goes outward: x from 2.3 to 5.1 with margin 1 becomes 1 to 7. The clamp comes
    // before the casts because converting a float outside the range of int is undefined.
    x0 = std::clamp(std::floor(x0) - m, -LIMIT, LIMIT);
    y0 = std::clamp(std::floor(y0) - m, -LIMIT, LIMIT);
    x1 = std::clamp(std::ceil(x1) + m, -LIMIT, LIMIT);
    y1 = std::clamp(std::ceil(y1) + m, -LIMIT, LIMIT);
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

// Apart from overlaps, two join when their box is at most a third larger than their areas
// together. Two 10 x 10 squares side by side join across a gap of 6 (780 <= 800) but not of 7 (810
// > 800).
bool DamageRegions::Joins(const PixelRect& a, const PixelRect& b) {
    return a.Overlaps(b) || a.Box(b).Area() * 3 <= (a.Area() + b.Area()) * 4;
}

void DamageRegions::Add(const PixelRect& reach) {
    if (reach.Empty()) {
        return;
    }
    PixelRect added = reach;
    // Each join can make the box meet others: again until none joins.
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rectangles.size(); ++i) {
            if (Joins(rectangles[i], added)) {
                added = added.Box(rectangles[i]);
                rectangles.erase(rectangles.begin() + static_cast<std::ptrdiff_t>(i));
                joined = true;
                break;
            }
        }
    }
    if (rectangles.size() < MAXIMUM_RECTANGLES) {
        rectangles.push_back(added);
        return;
    }
    std::size_t best = 0;
    // -1 marks that no candidate has been seen; real growth is never negative, as a box holds its
    // parts.
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < rectangles.size(); ++i) {
        const long long growth = rectangles[i].Box(added).Area() - rectangles[i].Area();
        if (bestGrowth < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    const PixelRect both = rectangles[best].Box(added);
    rectangles.erase(rectangles.begin() + static_cast<std::ptrdiff_t>(best));
    // The grown box may now meet others, so it goes through the joining again. The erase has freed
    // a place, so this call ends by storing it.
    Add(both);
}

bool DamageRegions::Cuts(const PixelRect& reach) const {
    return std::any_of(rectangles.begin(), rectangles.end(),
                       [&reach](const PixelRect& r) { return r.Overlaps(reach) && !r.Holds(reach); });
}

// True when the clipped area is at most wholeShare of the output. Since the rectangles do not
// overlap, the plain sum counts no pixel twice.
bool DamageRegions::FitTo(int width, int height, float wholeShare) {
    const PixelRect output{0, 0, width, height};
    long long area = 0;
    for (PixelRect& r : rectangles) {
        r = r.Intersection(output);
        area += r.Area();
    }
    std::erase_if(rectangles, [](const PixelRect& r) { return r.Empty(); });
    return static_cast<double>(area) <= static_cast<double>(wholeShare) * output.Area();
}

} // namespace Engine
