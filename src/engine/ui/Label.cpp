/*
 * Draws text by rasterising it to a white picture and placing that picture in the label's
 * rectangle. The setters only mark the visual changed; BuildQuad compares the cached raster's
 * text, pixel size and weight with the current ones and renders again just when they differ.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRasterizer.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Label::SetText(std::string_view value) {
    if (text != value) {
        text = value;
        MarkVisualChanged();
    }
}

void Label::SetFontSize(float value) {
    if (fontSize != value) {
        fontSize = value;
        MarkVisualChanged();
    }
}

void Label::SetBold(bool value) {
    if (bold != value) {
        bold = value;
        MarkVisualChanged();
    }
}

void Label::SetAlignment(TextAnchor value) {
    if (alignment != value) {
        alignment = value;
        MarkVisualChanged();
    }
}

bool Label::BuildQuad(GraphicQuad& out, const RenderContext& context) {
    if (text.empty() || context.Text == nullptr || !(context.CanvasScale > 0.0f)) {
        return false;
    }
    // A font size of 40 at scale 0.5 asks for 20 pixels.
    int pixels = std::clamp(static_cast<int>(std::lround(fontSize * context.CanvasScale)), 1,
                            TextRasterizer::MAXIMUM_PIXEL_HEIGHT);
    // Tint and alignment are absent here, since they are applied to the quad and need no new
    // raster.
    if (!rasterValid || rasterPixels != pixels || rasterBold != bold || rasterText != text) {
        raster = std::make_shared<Picture>(context.Text->Render(text, pixels, Color::White(), bold));
        rasterText = text;
        rasterPixels = pixels;
        rasterBold = bold;
        rasterValid = true;
    }
    if (!raster || raster->Width() == 0 || raster->Height() == 0) {
        return false;
    }
    Rect area = Transform().LocalRect();
    float width = static_cast<float>(raster->Width()) / context.CanvasScale;
    float height = static_cast<float>(raster->Height()) / context.CanvasScale;
    // The factor shares out the spare room: area width 100, text 60 and factor 0.5 shift the text
    // by 20; text wider than the area makes the room negative and overflows.
    float x = area.XMin() + (area.Width - width) * AlignmentOnAxis(alignment, 0);
    float y = area.YMax() - height - (area.Height - height) * AlignmentOnAxis(alignment, 1);
    const Affine2D& m = Transform().LocalToWorld();
    out.Corners[0] = m.Apply({x, y});
    out.Corners[1] = m.Apply({x, y + height});
    out.Corners[2] = m.Apply({x + width, y + height});
    out.Corners[3] = m.Apply({x + width, y});
    out.Texture = raster.get();
    out.Tint = DrawnTint();
    return true;
}

} // namespace Engine
