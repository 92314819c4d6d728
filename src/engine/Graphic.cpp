/*
 * Marks the scene for redrawing only when a tint really changes.
 */
#include "engine/Graphic.h"

#include "engine/Scene.h"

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

// Channels multiply, so an alpha of 0.5 in both tints draws at 0.25.
Color Graphic::DrawnTint() const {
    return {tint.R * stateTint.R, tint.G * stateTint.G, tint.B * stateTint.B, tint.A * stateTint.A};
}

} // namespace Engine
