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
    // A rectangle without area covers no pixel (a turned card's hidden face): its picture need not
    // even be painted.
    if (Transform().Width() == 0.0f || Transform().Height() == 0.0f) {
        return false;
    }
    out.Texture = picture.get();
    Transform().GetWorldCorners(out.Corners);
    out.Tint = DrawnTint();
    return true;
}

} // namespace Engine
