#pragma once

#include "content/ImagePicture.h"

namespace Content {

// A rounded panel (a button's face) painted for its image at the image's size in window pixels.
class PanelPicture final : public ImagePicture {
public:
    PanelPicture() : ImagePicture(MAX_SIDE) {}

    Engine::Color Fill{0.0f, 0.0f, 0.0f, 0.5f};
    Engine::Color Edge{1.0f, 1.0f, 1.0f, 0.5f};
    // In canvas units.
    float CornerRadius = 24.0f;
    float EdgeWidth = 3.0f;

    // Gives `object` a white image (a pointer target or not) and a panel of those colours and
    // corner radius painted for it; the panel, whose Target is that image.
    static PanelPicture& AddTo(Engine::SceneObject& object, Engine::Color fill, Engine::Color edge,
                               float cornerRadius, bool raycastTarget);

private:
    static constexpr int MAX_SIDE = 2048;
    void PaintPicture(Engine::Picture& canvas, float scale) override;
};

} // namespace Content
