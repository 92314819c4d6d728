/*
 * Fills the rectangle with a shared picture, or with plain tint when there is none; the quad only
 * borrows the picture, and one without pixels draws nothing.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace Engine {

void Image::SetPicture(std::shared_ptr<const Picture> value) {
    if (value != picture) {
        picture = std::move(value);
        MarkVisualChanged();
    }
}

bool Image::BuildQuad(GraphicQuad& out, const RenderContext&) {
    if (picture && (picture->Width() <= 0 || picture->Height() <= 0)) {
        return false;
    }
    out.Texture = picture.get();
    Transform().GetWorldCorners(out.Corners);
    out.Tint = DrawnTint();
    return true;
}

} // namespace Engine
