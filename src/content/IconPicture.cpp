/*
 * Hands the whole canvas to the Draw callback through a Painter; without a callback it paints
 * nothing.
 */
#include "content/IconPicture.h"

namespace Content {

void IconPicture::PaintPicture(Engine::Picture& canvas, float scale) {
    if (Draw) {
        Painter painter(canvas);
        Draw(painter, {0.0f, 0.0f, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())},
             scale);
    }
}

} // namespace Content
