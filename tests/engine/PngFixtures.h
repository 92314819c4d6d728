#pragma once

// Small PNG files built byte by byte: a real one with an ancillary chunk in front of its data (as
// drawing programs write them), and the damaged and oversized forms of it that a skin folder may
// hold.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/PictureFile.h"
#include "engine/render/PngCheck.h"

namespace EngineTest {

using Bytes = std::vector<std::uint8_t>;

inline Bytes ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    return Bytes(s.begin(), s.end());
}

inline void WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void PutBigEndian(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

// A chunk with a right checksum.
inline Bytes Chunk(const std::string& type, const Bytes& data) {
    Bytes out(8 + data.size() + 4);
    PutBigEndian(out, 0, static_cast<std::uint32_t>(data.size()));
    std::copy(type.begin(), type.end(), out.begin() + 4);
    std::copy(data.begin(), data.end(), out.begin() + 8);
    PutBigEndian(out, 8 + data.size(), Engine::PngCheck::Crc(std::span(out).subspan(4, 4 + data.size())));
    return out;
}

// The picture as a PNG file with a chromaticities chunk between the header and the data: a file
// cut inside that chunk used to send the decoder round in circles. `scratch` is a file to use.
inline Bytes PngWithAncillaryChunk(const Engine::Picture& picture, const std::filesystem::path& scratch) {
    Engine::PictureFile::Save(picture, scratch.string());
    Bytes bytes = ReadBytes(scratch);
    const Bytes chromaticities = Chunk("cHRM", Bytes(32, 7));
    bytes.insert(bytes.begin() + 33, chromaticities.begin(), chromaticities.end());
    return bytes;
}

// The same file cut inside its chromaticities chunk.
inline Bytes CutInsideAncillaryChunk(const Bytes& png) {
    return Bytes(png.begin(), png.begin() + 60);
}

// The same file with another size in its header (and a right checksum).
inline Bytes WithHeaderSize(Bytes png, std::uint32_t width, std::uint32_t height) {
    PutBigEndian(png, 16, width);
    PutBigEndian(png, 20, height);
    PutBigEndian(png, 29, Engine::PngCheck::Crc(std::span(png).subspan(12, 17)));
    return png;
}

} // namespace EngineTest
