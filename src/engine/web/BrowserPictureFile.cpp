#include <SDL.h>

#include <cstring>

#include "engine/render/PictureFile.h"
#include "platform/Log.h"

namespace Engine {

// The browser build reads and writes no picture files: its skin is painted, skins from a folder
// are not offered, and the browser takes its own screenshots.

Picture PictureFile::FromSurface(SDL_Surface& surface) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (rgba == nullptr) {
        return {};
    }
    Picture picture(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(&picture.At(0, y),
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return picture;
}

std::shared_ptr<Picture> PictureFile::Load(const std::string& path) {
    std::string reason;
    std::shared_ptr<Picture> picture = Read(path, reason);
    Platform::Log::Warning("Engine.PictureFile.Load - cannot read the picture " + path + " : " + reason);
    return picture;
}

std::shared_ptr<Picture> PictureFile::Read(const std::string& /*path*/, std::string& reason) {
    reason = "picture files are not read in the browser";
    return nullptr;
}

std::optional<PngCheck::Header> PictureFile::StatedSize(const std::string& /*path*/) {
    return std::nullopt;
}

std::optional<std::string> PictureFile::Encode(const Picture& /*picture*/, std::string& reason) {
    reason = "pictures are not encoded in the browser";
    return std::nullopt;
}

bool PictureFile::Save(const Picture& /*picture*/, const std::string& path) {
    Platform::Log::Warning("Engine.PictureFile.Save - picture files are not written in the browser : " +
                           path);
    return false;
}

} // namespace Engine
