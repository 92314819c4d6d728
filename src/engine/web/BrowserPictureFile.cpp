#include "engine/render/PictureFile.h"
#include "platform/Log.h"

namespace Engine {

// The browser build reads and writes no picture files: its skin is painted, skins from a folder
// are not offered, and the browser takes its own screenshots.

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
