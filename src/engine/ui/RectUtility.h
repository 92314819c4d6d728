#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

class RectTransform;

// Conversions between screen points and rectangles, without a camera: under an overlay canvas a
// rectangle's world position is its screen position (pixels, origin bottom left).
class RectUtility {
public:
    // The screen point in the rectangle's own coordinates (pivot at the origin). False, with
    // `local` untouched, when the rectangle is collapsed (scale 0).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screen, Vector2& local);
    // True when the screen point lies inside the rectangle (rotation and scale included).
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screen);
    // The screen point of a world position.
    static Vector2 WorldToScreenPoint(Vector2 world) { return world; }
};

} // namespace Engine
