#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// A colour with float channels in [0, 1]; tints multiply.
struct Color {
    float R = 1.0f, G = 1.0f, B = 1.0f, A = 1.0f;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    friend bool operator==(const Color&, const Color&) = default;
};

// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// Pixel (x, y) is Pixels[y * Width + x] packed as R | G << 8 | B << 16 | A << 24.
// The renderer turns it into a texture once and again only after Touch().
class Picture {
public:
    Picture() = default;
    Picture(int width, int height, std::uint32_t fill = 0)
        : width(width), height(height), pixels(static_cast<std::size_t>(width) * height, fill) {}

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint32_t* Pixels() { return pixels.data(); }
    const std::uint32_t* Pixels() const { return pixels.data(); }
    std::uint32_t& At(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }

    // Bumped by Touch(); renderers compare it with what they uploaded.
    std::uint64_t Version() const { return version; }
    void Touch() { ++version; }

    static constexpr std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a = 255) {
        return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
    }

private:
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint64_t version = 1;
};

} // namespace Engine
