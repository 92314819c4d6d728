#include <SDL.h>

#include <cstring>

#include "engine/render/PictureFile.h"
#include "platform/Log.h"

// What the desktop's and the browser's picture files do alike; each build reads and writes files
// in a source of its own.
namespace Engine {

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
    if (picture == nullptr) {
        Platform::Log::Warning("Engine.PictureFile.Load - cannot read the picture " + path + " : " + reason);
    }
    return picture;
}

} // namespace Engine
