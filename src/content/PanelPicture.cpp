/*
 * Puts a rounded panel on a scene object and paints its fill and edge at the picture's real pixel
 * size, from the colours and lengths stored when the panel was added.
 */
#include "content/PanelPicture.h"

#include <algorithm>

#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "content/skin/Painter.h"

namespace Content {

PanelPicture& PanelPicture::AddTo(Engine::SceneObject& object, Engine::Color fill, Engine::Color edge,
                                  float cornerRadius, bool raycastTarget) {
    Engine::Image& face = UiFactory::AddImage(object, Engine::Color::White(), raycastTarget);
    PanelPicture& panel = object.AddComponent<PanelPicture>();
    panel.Target = &face;
    panel.Fill = fill;
    panel.Edge = edge;
    panel.CornerRadius = cornerRadius;
    return panel;
}

void PanelPicture::PaintPicture(Engine::Picture& canvas, float scale) {
    const int width = canvas.Width(), height = canvas.Height();
    Painter painter(canvas);
    const float edge = std::max(1.0f, EdgeWidth * scale);
    // At most half the shorter side: 24 units at scale 2 ask for 48 pixels, but a picture 60
    // pixels high gets 30.
    const float radius = std::min(CornerRadius * scale, 0.5f * static_cast<float>(std::min(width, height)));
    // Leaves the edge room for its outer half inside the picture.
    const float inset = edge * 0.5f;
    painter.FillRoundedRect({inset, inset, width - 2 * inset, height - 2 * inset}, radius, Fill);
    painter.StrokeRoundedRect({inset, inset, width - 2 * inset, height - 2 * inset}, radius - inset, edge,
                              Edge);
}

} // namespace Content
