/*
 * Walks a PNG file chunk by chunk without decompressing anything. Check starts after the signature
 * and, for each chunk, tests in turn that its frame fits in the bytes left, that its checksum
 * matches and that its place in the order is right, stopping at the first failure with a reason.
 * Crc does the checksum work with tables built at compile time. StatedSize is a separate shortcut
 * that reads the size from the fixed opening bytes and verifies no checksum.
 */
#include "engine/render/PngCheck.h"

#include <algorithm>
#include <array>

namespace Engine {
namespace {

constexpr std::array<std::uint8_t, 8> SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFFu;
constexpr std::uint32_t HEADER_LENGTH = 13;

using CrcTable = std::array<std::uint32_t, 256>;

// Table k gives the checksum of a byte followed by k zero bytes, so that eight bytes are taken at
// once (every byte of a picture file passes through here before it is decoded).
constexpr std::array<CrcTable, 8> makeCrcTables() {
    std::array<CrcTable, 8> tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        tables[0][n] = c;
    }
    // Table 0 must be complete before this pass, because `previous & 0xFF` can pick any of its
    // entries.
    for (std::uint32_t n = 0; n < 256; ++n) {
        for (std::size_t k = 1; k < tables.size(); ++k) {
            const std::uint32_t previous = tables[k - 1][n];
            tables[k][n] = (previous >> 8) ^ tables[0][previous & 0xFFu];
        }
    }
    return tables;
}

constexpr std::array<CrcTable, 8> CRC_TABLES = makeCrcTables();

std::uint32_t littleEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

bool isLetter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool PngCheck::StatedSize(std::span<const std::uint8_t> start, Header& header) {
    header = Header{};
    // The size test comes first so that the later reads, up to byte 23, stay inside the span.
    if (start.size() < HEADER_BYTES || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), start.begin()) ||
        bigEndian(start.data() + 8) != HEADER_LENGTH ||
        !std::equal(start.begin() + 12, start.begin() + 16, reinterpret_cast<const std::uint8_t*>("IHDR"))) {
        return false;
    }
    // A width or height of zero is passed on here, whereas Check refuses it.
    header.Width = bigEndian(start.data() + 16);
    header.Height = bigEndian(start.data() + 20);
    return true;
}

std::uint32_t PngCheck::Crc(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    const auto& t = CRC_TABLES;
    // Inverting on entry and again on return cancels out between calls, so passing an earlier
    // result as `crc` continues that checksum over the next bytes, and an empty span returns `crc`
    // unchanged.
    std::uint32_t c = crc ^ 0xFFFFFFFFu;
    const std::uint8_t* p = bytes.data();
    std::size_t left = bytes.size();
    for (; left >= 8; left -= 8, p += 8) {
        // The running checksum overlaps only the first four bytes. The first byte has seven more
        // after it in the block, hence table 7; the last has none, hence table 0.
        const std::uint32_t low = littleEndian(p) ^ c;
        const std::uint32_t high = littleEndian(p + 4);
        c = t[7][low & 0xFFu] ^ t[6][(low >> 8) & 0xFFu] ^ t[5][(low >> 16) & 0xFFu] ^ t[4][low >> 24] ^
            t[3][high & 0xFFu] ^ t[2][(high >> 8) & 0xFFu] ^ t[1][(high >> 16) & 0xFFu] ^ t[0][high >> 24];
    }
    for (; left > 0; --left, ++p) {
        c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

bool PngCheck::Check(std::span<const std::uint8_t> bytes, Header& header, std::string& reason) {
    header = Header{};
    if (bytes.size() < SIGNATURE.size() || !std::equal(SIGNATURE.begin(), SIGNATURE.end(), bytes.begin())) {
        reason = "not a PNG file";
        return false;
    }
    std::size_t at = SIGNATURE.size();
    bool first = true;
    bool hasData = false;
    for (;;) {
        // `at` never passes the end, since a chunk is stepped over only once it is known to fit,
        // so this cannot wrap.
        const std::size_t left = bytes.size() - at;
        // A chunk takes at least 12 bytes: length, type and checksum, four each.
        if (left < 12) {
            reason = "the file is cut short at byte " + std::to_string(bytes.size());
            return false;
        }
        const std::uint8_t* chunk = bytes.data() + at;
        const std::uint32_t length = bigEndian(chunk);
        const std::string type(reinterpret_cast<const char*>(chunk + 4), 4);
        if (length > MAX_CHUNK_LENGTH || !isLetter(chunk[4]) || !isLetter(chunk[5]) || !isLetter(chunk[6]) ||
            !isLetter(chunk[7])) {
            reason = "damaged chunk at byte " + std::to_string(at);
            return false;
        }
        // Subtracting from `left`, already at least 12, avoids a sum that could overflow.
        if (left - 12 < length) {
            reason = "the file is cut short inside the " + type + " chunk at byte " + std::to_string(at);
            return false;
        }
        const std::span<const std::uint8_t> typeAndData(chunk + 4, 4 + std::size_t(length));
        // The checksum covers type and data but not the length field, and follows the data.
        if (Crc(typeAndData) != bigEndian(chunk + 8 + length)) {
            reason = "checksum of the " + type + " chunk at byte " + std::to_string(at) + " fails";
            return false;
        }
        // Fails both when the first chunk is not IHDR and when a later one is.
        if (first != (type == "IHDR")) {
            reason = first ? "the header chunk is missing" : "a second header chunk";
            return false;
        }
        if (first) {
            if (length != HEADER_LENGTH) {
                reason = "the header chunk has a length of " + std::to_string(length);
                return false;
            }
            // From here on the caller's header stays filled in even if a later chunk fails.
            header.Width = bigEndian(chunk + 8);
            header.Height = bigEndian(chunk + 12);
            if (header.Width == 0 || header.Height == 0) {
                reason = "the picture is empty";
                return false;
            }
            first = false;
        }
        hasData = hasData || type == "IDAT";
        // A 13-byte header chunk at byte 8 puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + std::size_t(length);
        // Bytes after the end marker are not looked at and do not fail the file.
        if (type == "IEND") {
            if (!hasData) {
                reason = "the picture has no image data";
                return false;
            }
            return true;
        }
    }
}

} // namespace Engine
