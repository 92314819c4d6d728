#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/render/Picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// One texture per picture for one SDL renderer, uploaded again when the picture's Version
// changes. Textures of pictures not drawn for a while are released.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for the picture as it is now, or nullptr when it cannot be made.
    SDL_Texture* Get(const Picture& picture);
    // True when every pixel of the picture, as last uploaded, is fully opaque.
    bool IsOpaque(const Picture& picture) const;
    // Called once per drawn frame: frees textures unused for `unusedFrames` frames.
    void EndFrame(std::uint64_t unusedFrames = 600);
    std::size_t Size() const { return entries.size(); }

private:
    struct Entry {
        SDL_Texture* Texture;
        std::uint64_t Version;
        int Width;
        int Height;
        std::uint64_t LastUsed;
        bool Opaque;
    };
    static bool AllOpaque(const Picture& picture);
    SDL_Renderer* renderer;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t frame = 0;
};

} // namespace Engine
