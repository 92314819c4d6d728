#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// The program's own small files in its data folder, read and written so that nothing else standing
// at their names (a pipe, a device, a link, a huge file) can hang the program, take its memory or
// have it write somewhere else.
class PlainFile {
public:
    // The whole file when it is a regular file of at most `maxBytes`; none otherwise (also when it
    // is missing, a pipe or a device). Never waits for a writer, never reads more than one byte past
    // the limit.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);
    // Puts `bytes` at `path` whole or not at all: written to a fresh file of its own beside it
    // (created exclusively, so no link or file at any name is followed or reused), then renamed into
    // place. False, with the reason, when it could not be written.
    static bool Replace(const std::filesystem::path& path, std::string_view bytes, std::string& problem);
    // The same for a writer of its own: `write` fills the fresh file's descriptor and says whether
    // all of it went out (errno tells why not); the file is renamed into place only then.
    static bool ReplaceBy(const std::filesystem::path& path, const std::function<bool(int fd)>& write,
                          std::string& problem);
};

} // namespace Platform
