#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector2.h"

namespace Engine {

// A rectangle of whole output pixels: columns X .. X + Width - 1, rows Y .. Y + Height - 1.
struct PixelRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    bool Empty() const { return Width <= 0 || Height <= 0; }
    long long Area() const { return Empty() ? 0 : static_cast<long long>(Width) * Height; }
    bool Overlaps(const PixelRect& other) const;
    // True when every pixel of `other` is in this one (an empty one is in any).
    bool Holds(const PixelRect& other) const;
    // The pixels in both (empty when none).
    PixelRect Intersection(const PixelRect& other) const;
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect Box(const PixelRect& other) const;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// The places of the output that must be drawn again, kept to a few rectangles. One bounding-box
// rule decides everything: a rectangle added is joined with every kept one it overlaps, or whose
// box with it is at most a third larger than the two together; when that leaves too many, it is
// joined with the one whose box grows least. Joined rectangles are replaced by their box, so kept
// rectangles never overlap.
class DamageRegions {
public:
    static constexpr std::size_t MAXIMUM_RECTANGLES = 6;

    // The pixels a shape with these corners (in output pixels) may change: its bounding box
    // widened to whole pixels and by `margin` on each side, kept within a range ints hold;
    // empty when a corner is not a number.
    static PixelRect Reach(const Vector2* points, std::size_t count, int margin);

    void Clear() { rectangles.clear(); }
    void Add(const PixelRect& reach);
    // True when `reach` lies partly (not wholly, not at all) in a kept rectangle.
    bool Cuts(const PixelRect& reach) const;
    // Cuts the rectangles to the output and drops empty ones; false when together they cover
    // more than `wholeShare` of it (drawing the whole frame is then cheaper).
    bool FitTo(int width, int height, float wholeShare);

    const std::vector<PixelRect>& Rectangles() const { return rectangles; }
    bool Empty() const { return rectangles.empty(); }

private:
    static bool Joins(const PixelRect& a, const PixelRect& b);

    std::vector<PixelRect> rectangles;
};

} // namespace Engine
