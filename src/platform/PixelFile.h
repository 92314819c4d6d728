#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace Platform {

// Pixels the program keeps between runs to save painting them again: a small header (a magic
// word, the format, the caller's key, the number of pixels and their checksum) and the pixels as
// they are in memory. Whatever is wrong with a file (missing, short or long, another key or
// format, damaged, not a regular file) only makes Read answer false.
class PixelFile {
public:
    static constexpr std::uint32_t MAGIC = 0x58505654; // "TVPX"
    static constexpr std::uint32_t FORMAT = 1;

    // Fills `parts`, one after the other, from the file at `path` when it holds exactly as many
    // pixels as they do, under `key`, with a matching checksum; with one read when the system
    // gives it all at once. False otherwise, and the parts' contents are then unspecified.
    static bool Read(const std::filesystem::path& path, std::uint64_t key,
                     std::span<const std::span<std::uint32_t>> parts);
    // Puts `pixels` under `key` at `path`, whole or not at all. False, with the reason, when it
    // could not be written.
    static bool Write(const std::filesystem::path& path, std::uint64_t key,
                      std::span<const std::uint32_t> pixels, std::string& problem);
};

} // namespace Platform
