/*
 * Stores a card's size, pictures and tint; each setter marks the scene for redrawing even when the
 * new value equals the old one.
 */
#include "engine/stage/CardQuad3D.h"

#include "engine/core/Scene.h"

namespace Engine {

void CardQuad3D::SetSize(Vector2 value) {
    size = value;
    GetScene().MarkRenderDirty();
}

void CardQuad3D::SetFront(std::shared_ptr<const Picture> picture) {
    front = std::move(picture);
    GetScene().MarkRenderDirty();
}

void CardQuad3D::SetBack(std::shared_ptr<const Picture> picture) {
    back = std::move(picture);
    GetScene().MarkRenderDirty();
}

void CardQuad3D::SetTint(Color value) {
    tint = value;
    GetScene().MarkRenderDirty();
}

} // namespace Engine
