#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/render/Picture.h"

namespace Engine {

class TextRasterizer;

// What the renderer needs to know while drawing one canvas.
struct RenderContext {
    float CanvasScale = 1.0f;
    TextRasterizer* Text = nullptr;
};

// One textured (or, without a texture, solid) quad: corners in world coordinates (screen pixels,
// origin bottom left) in the order bottom left, top left, top right, bottom right, and the texture
// coordinates at those corners (0, 0 is the picture's top-left pixel corner).
struct GraphicQuad {
    const Picture* Texture = nullptr;
    Vector2 Corners[4];
    Color Tint;
    Vector2 Uv[4] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    bool WholeTexture() const {
        return Uv[0] == Vector2(0.0f, 1.0f) && Uv[1] == Vector2(0.0f, 0.0f) && Uv[2] == Vector2(1.0f, 0.0f) &&
               Uv[3] == Vector2(1.0f, 1.0f);
    }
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
    // Graphics made of several quads (the 3D stage view) append them here instead; the default
    // appends BuildQuad's.
    virtual void BuildQuads(std::vector<GraphicQuad>& out, const RenderContext& context);
    // True when the quads must be clipped to the graphic's own rectangle.
    virtual bool ClipsToRect() const { return false; }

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
