#pragma once

#include <memory>

#include "content/RepaintSettle.h"
#include "content/SceneValues.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace Content {

// A picture the program draws for its image (an icon, a panel) at the image's size in window
// pixels, and again once that size has changed and held still for a moment, so it stays crisp at
// every window size. What is drawn is the kind's own.
class ImagePicture : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> Target;

    int PaintCount() const { return settle.PaintCount(); }
    // Paints again now, at the current size (after what is drawn has changed).
    void Repaint();

protected:
    // Sides are held at most `maxSide` pixels.
    explicit ImagePicture(int maxSide) : maxSide(maxSide) {}

    void Awake() override;
    void Update() override;
    // Draws into `canvas`, a transparent picture of the image's size; `scale` is window pixels per
    // canvas unit.
    virtual void PaintPicture(Engine::Picture& canvas, float scale) = 0;

private:
    // The image's size in window pixels and the canvas scale.
    bool Measure(int& width, int& height, float& scale) const;
    void Paint(int width, int height, float scale);

    int maxSide;
    std::shared_ptr<Engine::Picture> picture = std::make_shared<Engine::Picture>();
    RepaintSettle settle{SceneValues::REPAINT_SETTLE_SECONDS};
};

} // namespace Content
