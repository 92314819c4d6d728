#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/render/Picture.h"
#include "engine/render/PngCheck.h"

struct SDL_Surface;

namespace Engine {

// PNG files to and from pictures (SDL2_image). Only whole PNG files of a sane size reach the
// decoder (see PngCheck), so no file can hang the program or take its memory.
class PictureFile {
public:
    // Larger pictures are refused from their header, before decoding.
    static constexpr std::uint32_t MAX_SIDE = 4096;
    static constexpr std::uintmax_t MAX_FILE_BYTES = 64u << 20;

    // The picture in the file, or nullptr with a warning line when it cannot be read.
    static std::shared_ptr<Picture> Load(const std::string& path);
    // The same without the warning: nullptr with the reason.
    static std::shared_ptr<Picture> Read(const std::string& path, std::string& reason);
    // False with a warning line when the file cannot be written.
    static bool Save(const Picture& picture, const std::string& path);
    // The picture as the bytes of a PNG file; none, with the reason, when it cannot be encoded.
    static std::optional<std::string> Encode(const Picture& picture, std::string& reason);
    // The picture's size as the file's header states it, read without decoding; nullopt when the
    // file cannot be read or does not start as a PNG file.
    static std::optional<PngCheck::Header> StatedSize(const std::string& path);
    // A copy of a surface's pixels (any format).
    static Picture FromSurface(SDL_Surface& surface);
};

} // namespace Engine
