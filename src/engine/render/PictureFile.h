#pragma once

#include <memory>
#include <string>

#include "engine/render/Picture.h"

struct SDL_Surface;

namespace Engine {

// PNG files to and from pictures (SDL2_image).
class PictureFile {
public:
    // The picture in the file, or nullptr with a warning line when it cannot be read.
    static std::shared_ptr<Picture> Load(const std::string& path);
    // False with a warning line when the file cannot be written.
    static bool Save(const Picture& picture, const std::string& path);
    // A copy of a surface's pixels (any format).
    static Picture FromSurface(SDL_Surface& surface);
};

} // namespace Engine
