/*
 * Turns PNG files into pictures and back through SDL_image. Read loads the whole file, lets
 * PngCheck examine the bytes and refuses sides that are too long, all before the decoder runs.
 * Save and Encode wrap the picture's own pixels in a surface and differ in where the PNG goes: a
 * file, or a string that grows through a custom SDL stream. Read and Encode hand back the reason
 * for a failure, while Save logs it.
 */
#include "engine/render/PictureFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/render/PngCheck.h"

#include "platform/Log.h"

namespace Engine {

std::optional<PngCheck::Header> PictureFile::StatedSize(const std::string& path) {
    std::array<std::uint8_t, PngCheck::HEADER_BYTES> start{};
    std::ifstream in(path, std::ios::binary);
    PngCheck::Header header;
    // A file shorter than the header fails the read, so it gives nullopt like one with a wrong
    // start.
    if (!in.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(start.size())) ||
        !PngCheck::StatedSize(start, header)) {
        return std::nullopt;
    }
    return header;
}

std::shared_ptr<Picture> PictureFile::Read(const std::string& path, std::string& reason) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        reason = error.message();
        return nullptr;
    }
    // Tested before the buffer is allocated; the limit also keeps the size within the int that
    // SDL_RWFromConstMem takes.
    if (size > MAX_FILE_BYTES) {
        reason = "file of " + std::to_string(size) + " bytes is above the limit of " +
                 std::to_string(MAX_FILE_BYTES);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    // A file that shrank since its size was taken fails the read, and one that grew still has a
    // byte to peek at.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
        in.peek() != std::ifstream::traits_type::eof()) {
        reason = "the file changed while it was read";
        return nullptr;
    }
    PngCheck::Header header;
    if (!PngCheck::Check(bytes, header, reason)) {
        return nullptr;
    }
    if (header.Width > MAX_SIDE || header.Height > MAX_SIDE) {
        reason = "picture of " + std::to_string(header.Width) + "x" + std::to_string(header.Height) +
                 " is larger than " + std::to_string(MAX_SIDE) + " on a side";
        return nullptr;
    }
    // The stream reads straight from the vector, which must outlive it. IMG_LoadPNG_RW leaves the
    // stream open, so it is closed below whether or not decoding worked.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = stream != nullptr ? IMG_LoadPNG_RW(stream) : nullptr;
    if (stream != nullptr) {
        SDL_RWclose(stream);
    }
    if (surface == nullptr) {
        reason = IMG_GetError();
        return nullptr;
    }
    auto picture = std::make_shared<Picture>(FromSurface(*surface));
    SDL_FreeSurface(surface);
    // FromSurface returns an empty picture when the conversion fails, so a width of 0 is the sign
    // of it.
    if (picture->Width() == 0) {
        reason = "cannot convert the picture";
        return nullptr;
    }
    return picture;
}

bool PictureFile::Save(const Picture& picture, const std::string& path) {
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        Platform::Log::Warning("Engine.PictureFile.Save - empty picture, nothing written : " + path);
        return false;
    }
    // The surface borrows the pixels, so the picture must keep them until it is freed, and freeing
    // it leaves them alone. ABGR8888 names the channels from the top byte down, which matches the
    // picture's red in the lowest byte; the pitch is in bytes, hence the 4. SDL takes a non-const
    // pointer, but saving only reads.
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

namespace {

// An SDL stream that appends what is written to a string.
std::size_t appendToText(SDL_RWops* stream, const void* data, std::size_t size, std::size_t count) {
    auto* text = static_cast<std::string*>(stream->hidden.unknown.data1);
    text->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes.
    return count;
}

Sint64 textSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::string*>(stream->hidden.unknown.data1)->size());
}

Sint64 textSeek(SDL_RWops* stream, Sint64 offset, int whence) {
    // Only "where am I" is answered: the stream only ever grows at its end.
    return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? textSize(stream) : -1;
}

// Frees only the stream itself; the string belongs to Encode.
int closeText(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

} // namespace

std::optional<std::string> PictureFile::Encode(const Picture& picture, std::string& reason) {
    if (picture.Width() <= 0 || picture.Height() <= 0) {
        reason = "empty picture";
        return std::nullopt;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(picture.Pixels()),
                                                              picture.Width(), picture.Height(), 32,
                                                              picture.Width() * 4, SDL_PIXELFORMAT_ABGR8888);
    SDL_RWops* stream = surface != nullptr ? SDL_AllocRW() : nullptr;
    if (stream == nullptr) {
        reason = SDL_GetError();
        // Reached with or without a surface: SDL_FreeSurface accepts null.
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    std::string bytes;
    stream->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps the string's address, so the string has to stay in place until the stream
    // is closed.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = textSize;
    stream->seek = textSeek;
    stream->read = [](SDL_RWops*, void*, std::size_t, std::size_t) -> std::size_t { return 0; };
    stream->write = appendToText;
    stream->close = closeText;
    // The 1 has SDL_image close the stream when done, which runs closeText; closing it here as
    // well would free it twice.
    const bool ok = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok) {
        reason = IMG_GetError();
        return std::nullopt;
    }
    return bytes;
}

} // namespace Engine
