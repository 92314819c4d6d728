/*
 * Packs colours, fills and blends pixels, and frees or repaints the pixels of pictures that have a
 * repaint. Fill and Blend start with Own(), which restores released pixels and then drops the
 * repaint, as it would no longer reproduce the changed picture.
 */
#include "engine/render/Picture.h"

#include <algorithm>
#include <cmath>

namespace Engine {

std::uint32_t Picture::Pack(Color color) {
    auto channel = [](float v) {
        // Rounds to nearest instead of cutting off: 0.5 gives 127.5 and becomes 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    return Pack(channel(color.R), channel(color.G), channel(color.B), channel(color.A));
}

void Picture::ReleasePixels() const {
    if (!CanRelease() || released) {
        return;
    }
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<std::uint32_t>().swap(pixels);
    released = true;
}

void Picture::PaintAgain() const {
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    // Cleared before the painter runs, so that reading this picture from inside it would not start
    // another repaint.
    released = false;
    (*repaint)(pixels.data());
}

void Picture::Fill(int x, int y, int w, int h, std::uint32_t value) {
    Own();
    // The far edge is measured from the unclipped x: x = -3 with w = 5 covers columns 0 and 1.
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(width, x + std::max(0, w));
    int y1 = std::min(height, y + std::max(0, h));
    for (int row = y0; row < y1; ++row) {
        std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(row) * width + x0,
                  pixels.begin() + static_cast<std::ptrdiff_t>(row) * width + x1, value);
    }
}

void Picture::Blend(const Picture& source, int x, int y) {
    Own();
    // The source is only read, so it keeps its repaint, but its pixels must be present for the
    // direct indexing below.
    source.Hold();
    int x0 = std::max(0, x);
    int y0 = std::max(0, y);
    int x1 = std::min(width, x + source.width);
    int y1 = std::min(height, y + source.height);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            std::uint32_t s = source.pixels[static_cast<std::size_t>(row - y) * source.width + (col - x)];
            std::uint32_t sa = Alpha(s);
            if (sa == 0) {
                continue;
            }
            std::uint32_t& d = pixels[static_cast<std::size_t>(row) * width + col];
            if (sa == 255) {
                d = s;
                continue;
            }
            // Straight alpha "over": out_a = sa + da (1 - sa); out_c = (sc sa + dc da (1 - sa)) / out_a.
            std::uint32_t da = Alpha(d);
            // At most 65025, which keeps the sums in mix below 2^24 and well within 32 bits.
            std::uint32_t outA255 = sa * 255 + da * (255 - sa); // scaled by 255
            if (outA255 == 0) {
                d = 0;
                continue;
            }
            auto mix = [&](std::uint32_t sc, std::uint32_t dc) {
                std::uint32_t num = sc * sa * 255 + dc * da * (255 - sa);
                // Adding half the divisor rounds to nearest. Red 255 at alpha 128 over opaque
                // black: (8323200 + 32512) / 65025 = 128.
                return static_cast<std::uint8_t>((num + outA255 / 2) / outA255);
            };
            d = Pack(mix(Red(s), Red(d)), mix(Green(s), Green(d)), mix(Blue(s), Blue(d)),
                     static_cast<std::uint8_t>((outA255 + 127) / 255));
        }
    }
}

} // namespace Engine
