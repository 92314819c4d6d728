#pragma once

#include "engine/ui/Image.h"

namespace Content {

// The size of `image` in window pixels, each side rounded and held between 1 and `maxSide`, and
// the scale of the canvas it is on (window pixels per canvas unit, 1 without a canvas). False, with
// nothing set, when there is no image.
bool MeasureImagePixels(const Engine::Image* image, int maxSide, int& width, int& height, float& scale);

} // namespace Content
