#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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
//
// A picture given a repaint (one that paints exactly the same pixels again) may give up its
// pixels while a renderer holds them as a texture: ReleasePixels() frees them and the next read
// paints them again, so to its readers the picture is unchanged. Writing to its pixels (the
// non-const accessors, Fill, Blend) makes it an ordinary picture again. A released picture is
// painted again by whichever thread reads it first: read it from one thread at a time.
class Picture {
public:
    // Paints Width() * Height() pixels, rows top to bottom, as the picture had them.
    using Repaint = std::function<void(std::uint32_t* pixels)>;

    Picture() = default;
    Picture(int width, int height, std::uint32_t fill = 0)
        : width(width > 0 ? width : 0), height(height > 0 ? height : 0),
          pixels(static_cast<std::size_t>(this->width) * static_cast<std::size_t>(this->height), fill) {}
    // A picture of that size whose pixels are painted by `painter` when first read, as a released
    // picture's are: painting that the first frames may never need costs nothing until then.
    static Picture Unpainted(int width, int height, std::shared_ptr<const Repaint> painter) {
        Picture picture;
        picture.width = width > 0 ? width : 0;
        picture.height = height > 0 ? height : 0;
        picture.repaint = std::move(painter);
        picture.released = picture.CanRelease();
        return picture;
    }
    // A copy is a new picture (its own identity for texture caches) with the same pixels; a
    // released picture is copied released, with its repaint.
    Picture(const Picture& other)
        : width(other.width), height(other.height), pixels(other.pixels), repaint(other.repaint),
          released(other.released) {}
    Picture(Picture&& other) noexcept
        : width(other.width), height(other.height), pixels(std::move(other.pixels)),
          repaint(std::move(other.repaint)), released(other.released) {
        other.Clear();
        other.Touch();
    }
    // Assignment keeps this picture's identity and counts as a change of its pixels.
    Picture& operator=(const Picture& other) {
        if (this != &other) {
            width = other.width;
            height = other.height;
            pixels = other.pixels;
            repaint = other.repaint;
            released = other.released;
            Touch();
        }
        return *this;
    }
    Picture& operator=(Picture&& other) noexcept {
        if (this != &other) {
            width = other.width;
            height = other.height;
            pixels = std::move(other.pixels);
            repaint = std::move(other.repaint);
            released = other.released;
            other.Clear();
            Touch();
            other.Touch();
        }
        return *this;
    }

    int Width() const { return width; }
    int Height() const { return height; }
    std::uint32_t* Pixels() {
        Own();
        return pixels.data();
    }
    const std::uint32_t* Pixels() const {
        Hold();
        return pixels.data();
    }
    std::uint32_t& At(int x, int y) {
        Own();
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
    std::uint32_t At(int x, int y) const {
        Hold();
        return pixels[static_cast<std::size_t>(y) * width + x];
    }

    // Sets how the pixels, as they are now, are painted again (null: an ordinary picture).
    void SetRepaint(std::shared_ptr<const Repaint> painter) { repaint = std::move(painter); }
    const std::shared_ptr<const Repaint>& RepaintOf() const { return repaint; }
    bool CanRelease() const { return repaint != nullptr && *repaint && width > 0 && height > 0; }
    // Frees the pixels of a picture that can paint them again; a no-op for others. The pixels are
    // a copy of what the repaint gives, so this changes nothing a reader sees: no Touch().
    void ReleasePixels() const;
    bool Released() const { return released; }

    // Bumped by Touch(); renderers compare it with what they uploaded.
    std::uint64_t Version() const { return version; }
    void Touch() {
        ++version;
        touches.fetch_add(1, std::memory_order_relaxed);
    }
    // Unique for the life of the process: what texture caches key on.
    std::uint64_t Id() const { return id; }
    // Number of Touch() calls on any picture so far: lets a renderer notice changed pixels
    // without visiting every picture.
    static std::uint64_t TouchCount() { return touches.load(std::memory_order_relaxed); }

    // Sets the pixels of a rectangle (clipped to the picture) to `value`. Call Touch() when done.
    void Fill(int x, int y, int w, int h, std::uint32_t value);
    // Draws `source` over this picture with its top-left corner at (x, y), blending by the
    // source's alpha (clipped to the picture). Call Touch() when done.
    void Blend(const Picture& source, int x, int y);

    static constexpr std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                        std::uint8_t a = 255) {
        return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16 | std::uint32_t(a) << 24;
    }
    // The colour with channels rounded to 8 bits.
    static std::uint32_t Pack(Color color);
    static constexpr std::uint8_t Red(std::uint32_t p) { return static_cast<std::uint8_t>(p); }
    static constexpr std::uint8_t Green(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 8); }
    static constexpr std::uint8_t Blue(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 16); }
    static constexpr std::uint8_t Alpha(std::uint32_t p) { return static_cast<std::uint8_t>(p >> 24); }

private:
    // Paints released pixels again before they are read.
    void Hold() const {
        if (released) {
            PaintAgain();
        }
    }
    // Before the pixels are written: they are this picture's own from now on.
    void Own() {
        Hold();
        if (repaint) {
            repaint.reset();
        }
    }
    void PaintAgain() const;
    void Clear() {
        width = height = 0;
        pixels.clear();
        repaint.reset();
        released = false;
    }

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next.fetch_add(1, std::memory_order_relaxed);
    }
    static inline std::atomic<std::uint64_t> touches{0};

    int width = 0;
    int height = 0;
    // The pixels are a copy of what `repaint` gives while there is one: a released picture keeps
    // its size without them.
    mutable std::vector<std::uint32_t> pixels;
    std::shared_ptr<const Repaint> repaint;
    mutable bool released = false;
    std::uint64_t version = 1;
    std::uint64_t id = NextId();
};

} // namespace Engine
