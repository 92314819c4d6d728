#pragma once

#include "content/skin/Path.h"

namespace Content {

enum class Suit { Heart, Diamond, Club, Spade };

// The four suit symbols as vector outlines, drawn to fill a box (the box's aspect is the symbol's).
class SuitShape {
public:
    // Width of a good-looking box for a symbol of this height.
    static constexpr float WIDTH_RATIO = 0.9f;

    static void Add(Path& path, Suit suit, const PixelRect& box, bool upsideDown = false);
    static Path Make(Suit suit, const PixelRect& box, bool upsideDown = false);
};

} // namespace Content
