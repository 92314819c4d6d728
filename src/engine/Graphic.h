#pragma once

#include "engine/Behaviour.h"
#include "engine/Picture.h"
#include "engine/Vector2.h"

namespace Engine {

class TextRasterizer;

// What the renderer needs to know while drawing one canvas.
struct RenderContext {
    float CanvasScale = 1.0f;
    TextRasterizer* Text = nullptr;
};

// One textured (or, without a texture, solid) quad: corners in world coordinates (screen pixels,
// origin bottom left) in the order bottom left, top left, top right, bottom right.
struct GraphicQuad {
    const Picture* Texture = nullptr;
    Vector2 Corners[4];
    Color Tint;
};

// Something drawn on a canvas: it fills its rectangle, tinted. A raycast target also catches the
// pointer (a fully transparent one too), which is how an invisible button or a full-screen locker
// works. A disabled graphic is neither drawn nor hit.
class Graphic : public Behaviour {
public:
    Color Tint() const { return tint; }
    void SetTint(Color value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // A factor applied on top of the tint by controls (a button dims its graphic while not
    // interactable).
    Color StateTint() const { return stateTint; }
    void SetStateTint(Color value);

    // The quad to draw now; false when there is nothing to draw.
    virtual bool BuildQuad(GraphicQuad& out, const RenderContext& context) = 0;

    Graphic* AsGraphic() override { return this; }

protected:
    Color DrawnTint() const;
    void MarkVisualChanged();

private:
    Color tint = Color::White();
    Color stateTint = Color::White();
    bool raycastTarget = true;
};

} // namespace Engine
