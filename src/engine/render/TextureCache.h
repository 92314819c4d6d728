#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/ThreadCheck.h"
#include "engine/render/DamageRegions.h"
#include "engine/render/Picture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

// One texture per picture for one SDL renderer, uploaded again when the picture's Version
// changes. Textures of pictures not drawn for a while are released.
//
// A picture that can paint its pixels again gives them up once uploaded: the texture is then
// the only copy. Such a texture stays while anything can still paint that picture, however long
// it goes undrawn (the still board stays on screen without being drawn again), and goes after.
class TextureCache {
public:
    // `readable`: textures are made so that their texels can be read back (Texels), as SDL's
    // software renderer keeps them in memory anyway.
    explicit TextureCache(SDL_Renderer* renderer, bool readable = false)
        : renderer(renderer), readable(readable) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture for the picture as it is now, or nullptr when it cannot be made.
    SDL_Texture* Get(const Picture& picture);
    // True when every pixel of the picture, as last uploaded, is fully opaque.
    bool IsOpaque(const Picture& picture) const;
    // The texels of the picture, as last uploaded, that are surely opaque (OpaqueInside::Measure;
    // all of them for an opaque picture), measured from a readable texture's texels the first
    // time it is asked after an upload. Measuring costs the picture's size from `budget`; with
    // too little budget left, or on a texture that cannot be read, it gives an empty rectangle
    // and measures on a later call.
    PixelRect OpaqueTexels(const Picture& picture, long long& budget);
    // The texels of a readable texture (rows `pitch` texels apart), or nullptr.
    const std::uint32_t* Texels(SDL_Texture* texture, int& pitch) const;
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
        bool Released;
        bool InsideKnown;
        PixelRect Inside;
        // What paints the pixels again when the picture gave them up.
        std::weak_ptr<const Picture::Repaint> Repaint;
    };
    // Uploads the picture's pixels and lets a picture that can paint them again give them up.
    static void Upload(SDL_Texture* texture, const Picture& picture, Entry& entry);
    static bool AllOpaque(const Picture& picture);
    SDL_Renderer* renderer;
    bool readable;
    std::unordered_map<std::uint64_t, Entry> entries;
    std::uint64_t frame = 0;
    [[maybe_unused]] ThreadCheck owner; // the renderer's thread, the first to draw (asserted in Debug builds)
};

} // namespace Engine
