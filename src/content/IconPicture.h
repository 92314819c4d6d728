#pragma once

#include <functional>

#include "content/ImagePicture.h"
#include "content/skin/Painter.h"

namespace Content {

// A drawn picture (an icon, a badge) painted for its image at the image's size in window pixels.
class IconPicture final : public ImagePicture {
public:
    // Paints into the whole picture; the scale is window pixels per canvas unit.
    using Drawing = std::function<void(Painter& painter, const PixelRect& box, float scale)>;

    IconPicture() : ImagePicture(MAX_SIDE) {}

    Drawing Draw;

private:
    static constexpr int MAX_SIDE = 1024;
    void PaintPicture(Engine::Picture& canvas, float scale) override;
};

} // namespace Content
