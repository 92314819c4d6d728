/*
 * Turns pictures into SDL textures, keyed by picture id, and remembers how opaque each one is. Get
 * comes first for a picture: it creates or refreshes the texture through Upload, and the opacity
 * questions are answered from the entry this leaves. EndFrame advances the frame count that Get
 * stamps on entries and periodically frees those no longer needed.
 */
#include "engine/render/TextureCache.h"

#include <SDL.h>

#include "engine/render/OpaqueInside.h"

namespace Engine {

// The renderer must still exist here: destroying it frees its textures as well, and they would
// then be destroyed a second time.
TextureCache::~TextureCache() {
    for (auto& entry : entries) {
        SDL_DestroyTexture(entry.second.Texture);
    }
}

SDL_Texture* TextureCache::Get(const Picture& picture) {
    assert(owner.OnOwner() && "textures are the renderer's thread's: see docs/threads.md");
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        return nullptr;
    }
    auto found = entries.find(picture.Id());
    if (found != entries.end()) {
        Entry& e = found->second;
        e.LastUsed = frame;
        if (e.Version == picture.Version()) {
            return e.Texture;
        }
        // At the same size the texture is refilled in place, so a pointer handed out earlier stays
        // valid; a change of size ends it.
        if (e.Width == picture.Width() && e.Height == picture.Height()) {
            Upload(e.Texture, picture, e);
            return e.Texture;
        }
        // The old entry has to go before the emplace below, which leaves an existing key as it is:
        // the new texture would not be recorded.
        SDL_DestroyTexture(e.Texture);
        entries.erase(found);
    }
    SDL_Texture* texture = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_ABGR8888, readable ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
        picture.Width(), picture.Height());
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    Entry entry{texture, 0, picture.Width(), picture.Height(), frame, false, false, false, {}, {}};
    Upload(texture, picture, entry);
    entries.emplace(picture.Id(), std::move(entry));
    return texture;
}

void TextureCache::Upload(SDL_Texture* texture, const Picture& picture, Entry& entry) {
    SDL_UpdateTexture(texture, nullptr, picture.Pixels(), picture.Width() * 4);
    entry.Version = picture.Version();
    // Opacity is read from the picture's own pixels, so this must come before ReleasePixels.
    entry.Opaque = AllOpaque(picture);
    // An opaque picture needs no measuring; for another the old rectangle is dropped until
    // OpaqueTexels measures again.
    entry.InsideKnown = entry.Opaque;
    entry.Inside = entry.Opaque ? PixelRect{0, 0, picture.Width(), picture.Height()} : PixelRect{};
    entry.Released = picture.CanRelease();
    entry.Repaint = picture.RepaintOf();
    picture.ReleasePixels();
}

bool TextureCache::AllOpaque(const Picture& picture) {
    const std::uint32_t* p = picture.Pixels();
    const std::size_t n =
        static_cast<std::size_t>(picture.Width()) * static_cast<std::size_t>(picture.Height());
    for (std::size_t i = 0; i < n; ++i) {
        if ((p[i] >> 24) != 0xFFu) {
            return false;
        }
    }
    return true;
}

const std::uint32_t* TextureCache::Texels(SDL_Texture* texture, int& pitch) const {
    void* pixels = nullptr;
    int bytes = 0;
    // A software texture is locked in place: the pointer is to its own memory, and unlocking
    // copies nothing.
    if (!readable || texture == nullptr || SDL_LockTexture(texture, nullptr, &pixels, &bytes) != 0) {
        return nullptr;
    }
    SDL_UnlockTexture(texture);
    pitch = bytes / 4;
    return static_cast<const std::uint32_t*>(pixels);
}

bool TextureCache::IsOpaque(const Picture& picture) const {
    auto found = entries.find(picture.Id());
    return found != entries.end() && found->second.Opaque;
}

PixelRect TextureCache::OpaqueTexels(const Picture& picture, long long& budget) {
    auto found = entries.find(picture.Id());
    if (found == entries.end() || found->second.Version != picture.Version()) {
        return {};
    }
    Entry& e = found->second;
    if (e.InsideKnown) {
        return e.Inside;
    }
    const long long cost = static_cast<long long>(e.Width) * e.Height;
    int pitch = 0;
    // A 1024 x 1024 picture costs 1,048,576. With less budget left nothing is read or charged, and
    // InsideKnown stays false so that a later call tries again.
    const std::uint32_t* texels = cost <= budget ? Texels(e.Texture, pitch) : nullptr;
    if (texels == nullptr) {
        return {};
    }
    budget -= cost;
    e.Inside = OpaqueInside::Measure(texels, pitch, e.Width, e.Height);
    e.InsideKnown = true;
    return e.Inside;
}

void TextureCache::EndFrame(std::uint64_t unusedFrames) {
    assert(owner.OnOwner() && "textures are the renderer's thread's: see docs/threads.md");
    ++frame;
    if (frame % 120 != 0) {
        return;
    }
    for (auto it = entries.begin(); it != entries.end();) {
        const Entry& e = it->second;
        // With the default of 600, an entry last used at frame 0 survives the sweep at 600 and
        // goes at 720. A released one is kept whatever its age until its Repaint is gone, since
        // the picture no longer holds the pixels.
        if (e.Released ? e.Repaint.expired() : frame - e.LastUsed > unusedFrames) {
            SDL_DestroyTexture(it->second.Texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
