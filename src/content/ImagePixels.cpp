/*
 * Converts an image's size from canvas units to whole window pixels, using the scale factor of its
 * root object's canvas.
 */
#include "content/ImagePixels.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Content {

bool MeasureImagePixels(const Engine::Image* image, int maxSide, int& width, int& height, float& scale) {
    if (image == nullptr) {
        return false;
    }
    const Engine::Canvas* canvas = image->Object().Root().GetComponent<Engine::Canvas>();
    scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const Engine::Vector2 size = image->Transform().Size() * scale;
    // Rounded, then clamped: 100.5 units at scale 1.5 are 150.75, so 151; a zero size becomes 1.
    width = std::clamp(static_cast<int>(std::lround(size.X)), 1, maxSide);
    height = std::clamp(static_cast<int>(std::lround(size.Y)), 1, maxSide);
    return true;
}

} // namespace Content
