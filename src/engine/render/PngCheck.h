#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace Engine {

// Looks at a PNG file's framing before any decoder does: the signature, every chunk's length and
// checksum, the header first and the end marker last. The decoder behind SDL2_image goes on
// reading past the end of a cut file, and a chunk whose checksum then fails sends it round in
// circles; a file that passes here gives it nothing to read past. The header's size is read here
// too, so that an oversized picture is refused before a byte of it is decoded.
class PngCheck {
public:
    struct Header {
        std::uint32_t Width = 0;
        std::uint32_t Height = 0;
    };

    // True when the bytes are a whole PNG file; otherwise false with the reason.
    static bool Check(std::span<const std::uint8_t> bytes, Header& header, std::string& reason);
    // The size a PNG file's header states, from its first HEADER_BYTES bytes alone (nothing else
    // is checked); false when they do not start a PNG file.
    static constexpr std::size_t HEADER_BYTES = 24;
    static bool StatedSize(std::span<const std::uint8_t> start, Header& header);

    // The checksum of PNG chunks (CRC-32 as in ISO 3309).
    static std::uint32_t Crc(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);
};

} // namespace Engine
