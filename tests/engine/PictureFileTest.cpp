// Damaged and oversized PNG files are refused before they reach the decoder: no file can hang
// the program, flood its log or take its memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PngFixtures.h"
#include "engine/render/PictureFile.h"
#include "platform/Log.h"

using namespace Engine;
using EngineTest::Bytes;

namespace {

// The same name gives the same path each time, so the loops below overwrite one file and must
// write it before each read.
std::string fileIn(const std::string& name) {
    return std::string(TAVORINE_BINARY_DIR) + "/engine_picture_file_" + name + ".png";
}

// One pixel differs from the rest, so reading the file back can prove position and colour and not
// only the size.
Bytes smallPng() {
    Picture picture(12, 12, Picture::Pack(200, 30, 40));
    picture.At(5, 5) = Picture::Pack(1, 2, 3);
    return EngineTest::PngWithAncillaryChunk(picture, fileIn("source"));
}

} // namespace

TEST(PictureFile, EveryCutOfAPngIsRefusedAndTheWholeFileReads) {
    const Bytes png = smallPng();
    const std::string path = fileIn("cut");
    // Starts with the empty file and ends one byte short of the whole, so every refusal here is
    // due to missing bytes alone.
    for (std::size_t length = 0; length < png.size(); ++length) {
        EngineTest::WriteBytes(path, std::span(png).first(length));
        std::string reason;
        EXPECT_EQ(PictureFile::Read(path, reason), nullptr) << length;
        EXPECT_FALSE(reason.empty()) << length;
    }
    // The counterpart to the loop: a reader that refused everything would pass up to this point.
    EngineTest::WriteBytes(path, png);
    std::string reason;
    std::shared_ptr<Picture> whole = PictureFile::Read(path, reason);
    ASSERT_NE(whole, nullptr) << reason;
    EXPECT_EQ(whole->Width(), 12);
    EXPECT_EQ(whole->At(5, 5), Picture::Pack(1, 2, 3));
}

TEST(PictureFile, DamagedOrOversizedFilesAreRefusedWithOneWarning) {
    const Bytes png = smallPng();
    struct Case {
        const char* Name;
        Bytes File;
        const char* Reason;
    };
    Bytes flipped = png;
    // The signature and header take 33 bytes and the chunk's length and type 8 more, so its data
    // starts at 41 and this is the fifth byte of it. The stored checksum no longer fits.
    flipped[45] ^= 0x01; // inside the chromaticities
    // Reason is a part of the expected log line. The resized headers carry a right checksum, so
    // the size itself must be what is refused; 4097 is one past the limit. The last 12 bytes of a
    // PNG are its empty end chunk.
    const Case cases[] = {
        {"cut inside a chunk", EngineTest::CutInsideAncillaryChunk(png), "cut short inside the cHRM chunk"},
        {"oversized", EngineTest::WithHeaderSize(png, 20000, 20000), "larger than 4096 on a side"},
        {"one pixel too wide", EngineTest::WithHeaderSize(png, 4097, 1), "larger than 4096 on a side"},
        {"empty picture", EngineTest::WithHeaderSize(png, 0, 12), "empty"},
        {"flipped bit", flipped, "checksum of the cHRM chunk"},
        {"no end marker", Bytes(png.begin(), png.end() - 12), "cut short"},
        {"not a png", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0}, "not a PNG file"},
        {"empty file", Bytes{}, "not a PNG file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = fileIn("bad");
        EngineTest::WriteBytes(path, c.File);
        Platform::LogCapture log;
        EXPECT_EQ(PictureFile::Load(path), nullptr);
        // With exactly one line logged, both counts below must be matching that same line.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Engine.PictureFile.Load - cannot read the picture"),
                  1);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, c.Reason), 1) << log.Lines()[0].Text;
    }
}

// The chunk checksum is CRC-32: the standard check value, and the same figure however the bytes
// are split between calls (the eight-byte steps and the byte-wise tail agree).
TEST(PictureFile, ChunkChecksumsAreCrc32HoweverTheBytesAreSplit) {
    const std::string check = "123456789";
    EXPECT_EQ(
        Engine::PngCheck::Crc(std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())),
        0xCBF43926u);
    std::vector<std::uint8_t> bytes(1000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // i * 7 alone would repeat every 256 bytes; the second term breaks the pattern.
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 13);
    }
    const std::uint32_t whole = Engine::PngCheck::Crc(bytes);
    // 0 and 1000 leave one side empty, 7 to 9 lie around one eight-byte step, and 501 leaves a
    // tail on both sides.
    for (std::size_t split : {0, 1, 7, 8, 9, 501, 999, 1000}) {
        const std::span<const std::uint8_t> all(bytes);
        // The checksum of the first part is handed on as the starting value for the second.
        EXPECT_EQ(Engine::PngCheck::Crc(all.subspan(split), Engine::PngCheck::Crc(all.first(split))), whole)
            << split;
    }
}
