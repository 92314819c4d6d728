#pragma once

#include "engine/render/Picture.h"

namespace Engine {

// Pictures at another size. Each target pixel is the average of the source area it covers
// (weighted by coverage, colours weighted by their alpha), so a large picture shrinks without the
// shimmer of sampling only some of its pixels, and no colour bleeds from transparent pixels.
class PictureResize {
public:
    // The picture at width x height; an empty picture for an empty source or size.
    static Picture Area(const Picture& source, int width, int height);
    // The largest size within maxWidth x maxHeight with the source's shape, never larger than
    // the source itself; at least one pixel each way.
    static void FitWithin(int sourceWidth, int sourceHeight, int maxWidth, int maxHeight, int& width,
                          int& height);
};

} // namespace Engine
