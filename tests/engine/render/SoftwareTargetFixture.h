#pragma once

// What the tests that compare a copy drawn here with SDL's software renderer share: random
// pictures, a surface with a software renderer over it, a texture of given texels, and the count
// of pixels that differ.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace RenderTest {

// Random pixels with clear, opaque and in-between alphas in every row: every fifth one clear, the
// one after it and every `opaqueStride`-th opaque.
inline std::vector<std::uint32_t> RandomPixels(int count, unsigned seed, int opaqueStride) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::uint32_t value = random();
        if (i % 5 == 0) {
            value &= 0x00FFFFFFu;
        } else if (i % 5 == 1 || i % opaqueStride == 0) {
            value |= 0xFF000000u;
        }
        pixels[static_cast<std::size_t>(i)] = value;
    }
    return pixels;
}

inline int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int differences = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        differences += a[i] != b[i];
    }
    return differences + static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
}

// A square surface of `size` pixels in `format` with SDL's software renderer drawing into it.
class SoftwareTarget {
public:
    SoftwareTarget(int size, Uint32 format) : size(size) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, format);
        renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    }
    ~SoftwareTarget() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;

    bool Ok() const { return renderer != nullptr; }
    SDL_Renderer* Renderer() const { return renderer; }
    void Set(const std::vector<std::uint32_t>& pixels) {
        std::memcpy(surface->pixels, pixels.data(), static_cast<std::size_t>(size) * size * 4);
    }
    // What SDL drew, once what it was handed is flushed.
    std::vector<std::uint32_t> Drawn() {
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const std::uint32_t*>(surface->pixels);
        return {p, p + static_cast<std::ptrdiff_t>(size) * size};
    }
    // A blended texture of the texels (packed as Picture packs them), nullptr when it cannot be made.
    SDL_Texture* Texture(const std::vector<std::uint32_t>& texels, int width, int height) const {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (texture != nullptr) {
            SDL_UpdateTexture(texture, nullptr, texels.data(), width * 4);
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        }
        return texture;
    }

private:
    int size;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace RenderTest
