/*
 * Holds the two tints whose product is drawn, and marks the scene for redrawing only when one
 * really changes. By default the quad list receives BuildQuad's single quad, if there is one.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Scene.h"

namespace Engine {

void Graphic::MarkVisualChanged() {
    GetScene().MarkRenderDirty();
}

void Graphic::SetTint(Color value) {
    if (!(tint == value)) {
        tint = value;
        MarkVisualChanged();
    }
}

void Graphic::SetStateTint(Color value) {
    if (!(stateTint == value)) {
        stateTint = value;
        MarkVisualChanged();
    }
}

void Graphic::BuildQuads(std::vector<GraphicQuad>& out, const RenderContext& context) {
    GraphicQuad quad;
    if (BuildQuad(quad, context)) {
        out.push_back(quad);
    }
}

Color Graphic::DrawnTint() const {
    // A tint alpha of 0.8 with a state alpha of 0.5 is drawn at 0.4.
    return {tint.R * stateTint.R, tint.G * stateTint.G, tint.B * stateTint.B, tint.A * stateTint.A};
}

} // namespace Engine
