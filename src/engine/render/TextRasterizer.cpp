/*
 * Renders UTF-8 text into pictures with SDL_ttf and measures it, opening fonts by style and pixel
 * height on first use and keeping them until destruction. HasFont, Measure and Render take the
 * mutex and then rely on FontFor and RenderLocked, which expect it to be held. Without the library
 * or a font, callers get an empty picture or a zero size.
 */
#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"

namespace Engine {

TextRasterizer::TextRasterizer() : TextRasterizer(REGULAR_FONT, BOLD_FONT) {}

TextRasterizer::TextRasterizer(std::string regularPath, std::string boldPath)
    : paths{std::move(regularPath), std::move(boldPath)} {
    if (TTF_Init() == 0) {
        ttfReady = true;
    } else {
        Platform::Log::Warning(
            std::string("Engine.TextRasterizer - the font library did not start, text is not "
                        "drawn : ") +
            TTF_GetError());
    }
}

TextRasterizer::~TextRasterizer() {
    for (auto& entry : fonts) {
        // Failed openings are stored as null. Fonts are closed before TTF_Quit, which shuts down
        // the library they depend on.
        if (entry.second != nullptr) {
            TTF_CloseFont(entry.second);
        }
    }
    if (ttfReady) {
        TTF_Quit();
    }
}

TTF_Font* TextRasterizer::FontFor(int pixelHeight, bool bold) {
    if (!ttfReady) {
        return nullptr;
    }
    int style = bold ? 1 : 0;
    auto key = std::make_pair(style, pixelHeight);
    auto found = fonts.find(key);
    if (found != fonts.end()) {
        return found->second;
    }
    // After a style's first failure no new size of it is opened, so the warning appears once;
    // sizes already open stay usable.
    TTF_Font* font = warned[style] ? nullptr : TTF_OpenFont(paths[style].c_str(), pixelHeight);
    if (font == nullptr && !warned[style]) {
        warned[style] = true;
        Platform::Log::Warning("Engine.TextRasterizer - font missing, text is not drawn : " + paths[style]);
    }
    fonts[key] = font;
    return font;
}

bool TextRasterizer::HasFont(bool bold) {
    const std::lock_guard<std::mutex> guard(lock);
    return FontFor(16, bold) != nullptr;
}

std::pair<int, int> TextRasterizer::Measure(std::string_view utf8, int pixelHeight, bool bold) {
    if (utf8.empty()) {
        return {0, 0};
    }
    const std::lock_guard<std::mutex> guard(lock);
    std::string text(utf8);
    if (text.find('\n') == std::string::npos) {
        // One line: the font's own measure is the size Render gives, without drawing anything.
        TTF_Font* font = FontFor(std::clamp(pixelHeight, 1, MAXIMUM_PIXEL_HEIGHT), bold);
        if (font == nullptr) {
            return {0, 0};
        }
        int width = 0;
        int height = 0;
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0) {
            return {width, height};
        }
    }
    // Reached for text with line breaks or when measuring failed. It calls RenderLocked because
    // Render would lock the mutex a second time.
    Picture picture = RenderLocked(utf8, pixelHeight, Color::White(), bold);
    return {picture.Width(), picture.Height()};
}

Picture TextRasterizer::Render(std::string_view utf8, int pixelHeight, Color color, bool bold) {
    const std::lock_guard<std::mutex> guard(lock);
    return RenderLocked(utf8, pixelHeight, color, bold);
}

Picture TextRasterizer::RenderLocked(std::string_view utf8, int pixelHeight, Color color, bool bold) {
    pixelHeight = std::clamp(pixelHeight, 1, MAXIMUM_PIXEL_HEIGHT);
    if (utf8.empty()) {
        return {};
    }
    TTF_Font* font = FontFor(pixelHeight, bold);
    if (font == nullptr) {
        return {};
    }
    std::string text(utf8);
    // Rasterise in white and colour the pixels afterwards: the colour then stays exact.
    SDL_Color white{255, 255, 255, 255};
    // A wrap width of 0 breaks lines only at newlines.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0);
    if (rendered == nullptr) {
        return {};
    }
    // This format holds alpha in the top byte of each 32-bit value, which the packing below relies
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (rgba == nullptr) {
        return {};
    }
    Picture picture(rgba->w, rgba->h);
    std::uint32_t rgb = Picture::Pack(Color{color.R, color.G, color.B, 1.0f}) & 0x00FFFFFFu;
    float alphaScale = std::clamp(color.A, 0.0f, 1.0f);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped in bytes by pitch, as a surface's rows may be padded.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch);
        for (int x = 0; x < rgba->w; ++x) {
            // A coverage of 128 with a colour alpha of 0.5 gives 64. Where the result is 0 the
            // whole pixel becomes 0, without leftover colour.
            auto a = static_cast<std::uint32_t>(std::lround(Picture::Alpha(row[x]) * alphaScale));
            picture.At(x, y) = a == 0 ? 0u : (rgb | a << 24);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

} // namespace Engine
