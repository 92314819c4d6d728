#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Log.h"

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
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        Platform::Log::Warning("Engine.PictureFile.Load - cannot read the picture " + path + " : " +
                               IMG_GetError());
        return nullptr;
    }
    auto picture = std::make_shared<Picture>(FromSurface(*surface));
    SDL_FreeSurface(surface);
    if (picture->Width() == 0) {
        Platform::Log::Warning("Engine.PictureFile.Load - cannot convert the picture " + path);
        return nullptr;
    }
    return picture;
}

bool PictureFile::Save(const Picture& picture, const std::string& path) {
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        Platform::Log::Warning("Engine.PictureFile.Save - empty picture, nothing written : " + path);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.Pixels()),
                                                              picture.Width(), picture.Height(), 32,
                                                              picture.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (surface == nullptr) {
        Platform::Log::Warning("Engine.PictureFile.Save - cannot prepare the picture " + path + " : " +
                               SDL_GetError());
        return false;
    }
    bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        Platform::Log::Warning("Engine.PictureFile.Save - cannot write " + path + " : " + IMG_GetError());
    }
    return ok;
}

} // namespace Engine
