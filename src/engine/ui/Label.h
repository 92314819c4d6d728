#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// A line (or, with '\n', lines) of text in its rectangle, placed by Alignment, in the tint's colour.
// FontSize is the font's em size in canvas units; the text is rasterised at the canvas's pixel
// scale when it is first drawn after a change, so it stays crisp at any window size. Text that
// does not fit overflows the rectangle. Without a font the label draws nothing.
class Label final : public Graphic {
public:
    const std::string& Text() const { return text; }
    void SetText(std::string_view value);
    float FontSize() const { return fontSize; }
    void SetFontSize(float value);
    bool Bold() const { return bold; }
    void SetBold(bool value);
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value);

    bool BuildQuad(GraphicQuad& out, const RenderContext& context) override;

    // Labels are not pointer targets unless asked.
    Label() { SetRaycastTarget(false); }

private:
    std::string text;
    float fontSize = 40.0f;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;

    std::shared_ptr<Picture> raster;
    std::string rasterText;
    int rasterPixels = 0;
    bool rasterBold = false;
    bool rasterValid = false;
};

} // namespace Engine
