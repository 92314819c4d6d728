#pragma once

#include <functional>
#include <memory>

#include "content/RepaintSettle.h"
#include "content/SceneValues.h"
#include "content/skin/Painter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace Content {

// A drawn picture (an icon, a badge) painted for its image at the image's size in window pixels,
// and again once that size has changed and held still for a moment, so it stays crisp at every
// window size.
class IconPicture final : public Engine::Behaviour {
public:
    // Paints into the whole picture; the scale is window pixels per canvas unit.
    using Drawing = std::function<void(Painter& painter, const PixelRect& box, float scale)>;

    Engine::Ref<Engine::Image> Target;
    Drawing Draw;

    int PaintCount() const { return settle.PaintCount(); }
    // Paints again now, at the current size (after Draw has changed).
    void Repaint();

protected:
    void Awake() override;
    void Update() override;

private:
    bool Measure(int& width, int& height, float& scale) const;
    void Paint(int width, int height, float scale);

    std::shared_ptr<Engine::Picture> picture = std::make_shared<Engine::Picture>();
    RepaintSettle settle{SceneValues::REPAINT_SETTLE_SECONDS};
};

} // namespace Content
