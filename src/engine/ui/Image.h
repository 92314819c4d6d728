#pragma once

#include <memory>

#include "engine/ui/Graphic.h"

namespace Engine {

// Shows a picture stretched over its rectangle, tinted; without a picture it is a solid rectangle
// of its tint. The renderer keeps one texture per picture and uploads it again when the picture's
// Version changes.
class Image final : public Graphic {
public:
    const std::shared_ptr<const Picture>& GetPicture() const { return picture; }
    void SetPicture(std::shared_ptr<const Picture> value);

    bool BuildQuad(GraphicQuad& out, const RenderContext& context) override;

private:
    std::shared_ptr<const Picture> picture;
};

} // namespace Engine
