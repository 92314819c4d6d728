#pragma once

#include <memory>

#include "content/RepaintSettle.h"
#include "content/SceneValues.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace Content {

// A rounded panel (a button's face) painted for its image at the image's size in window pixels,
// and again once that size has changed and held still for a moment.
class PanelPicture final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> Target;
    Engine::Color Fill{0.0f, 0.0f, 0.0f, 0.5f};
    Engine::Color Edge{1.0f, 1.0f, 1.0f, 0.5f};
    // In canvas units.
    float CornerRadius = 24.0f;
    float EdgeWidth = 3.0f;

    int PaintCount() const { return settle.PaintCount(); }

    // Gives `object` a white image (a pointer target or not) and a panel of those colours and
    // corner radius painted for it; the panel, whose Target is that image.
    static PanelPicture& AddTo(Engine::SceneObject& object, Engine::Color fill, Engine::Color edge,
                               float cornerRadius, bool raycastTarget);

protected:
    void Awake() override;
    void Update() override;

private:
    // The image's size in window pixels and the canvas scale.
    bool Measure(int& width, int& height, float& scale) const;
    void Paint(int width, int height, float scale);

    std::shared_ptr<Engine::Picture> picture = std::make_shared<Engine::Picture>();
    RepaintSettle settle{SceneValues::REPAINT_SETTLE_SECONDS};
};

} // namespace Content
