#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "engine/render/Picture.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

// Turns UTF-8 text into pictures with the DejaVu fonts (SDL2_ttf). Needs no window or display, so
// pictures can be painted headless. A missing font is one warning line; text is then not drawn.
// Safe to call from several threads: one call at a time uses the font library.
class TextRasterizer {
public:
    static constexpr const char* REGULAR_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* BOLD_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int MAXIMUM_PIXEL_HEIGHT = 1024;

    TextRasterizer();
    // Other font files (tests use it to simulate a missing font).
    TextRasterizer(std::string regularPath, std::string boldPath);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // `utf8` at an em size of `pixelHeight` pixels (clamped to 1..MAXIMUM_PIXEL_HEIGHT) in `color`,
    // anti-aliased, on a transparent background; lines split at '\n'. An empty picture (0 x 0) for
    // empty text, text too large to rasterise, or when the font is missing.
    Picture Render(std::string_view utf8, int pixelHeight, Color color, bool bold = false);
    // The size Render would produce, without rasterising; (0, 0) in the same cases.
    std::pair<int, int> Measure(std::string_view utf8, int pixelHeight, bool bold = false);
    bool HasFont(bool bold);

private:
    TTF_Font* FontFor(int pixelHeight, bool bold);
    Picture RenderLocked(std::string_view utf8, int pixelHeight, Color color, bool bold);

    std::mutex lock;
    std::string paths[2];
    bool warned[2] = {false, false};
    bool ttfReady = false;
    std::map<std::pair<int, int>, TTF_Font*> fonts;
};

} // namespace Engine
