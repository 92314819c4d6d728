/*
 * Checks that a pixel file gives back exactly what was written, and only under the same key, with
 * the same count and with every byte intact. Each test writes through PixelFile::Write or
 * WriteFile and reads through ReadInto, which fixes the wanted size at eight pixels.
 */
#include "platform/PixelFile.h"

#include "platform/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

using Platform::PixelFile;
using PlatformTest::ReadFile;
using PlatformTest::TempFolder;
using PlatformTest::WriteFile;

namespace {

constexpr std::uint64_t KEY = 0x1234'5678'9abc'def0ULL;

std::vector<std::uint32_t> Sample(std::size_t count) {
    std::vector<std::uint32_t> pixels(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The cast keeps the low 32 bits, and the odd multiplier makes every pixel differ, so
        // parts that are swapped or shifted show up.
        pixels[i] = static_cast<std::uint32_t>(i * 2654435761U);
    }
    return pixels;
}

// Reads the file into parts of 3, 0 and 5 pixels.
bool ReadInto(const std::filesystem::path& file, std::uint64_t key, std::vector<std::uint32_t>& out) {
    // Cleared on each call, so pixels from an earlier read cannot make a later one look right. The
    // empty part in the middle must take nothing from the file.
    out.assign(8, 0);
    const std::span<std::uint32_t> whole(out);
    const std::vector<std::span<std::uint32_t>> parts{whole.subspan(0, 3), whole.subspan(3, 0),
                                                      whole.subspan(3, 5)};
    return PixelFile::Read(file, key, parts);
}

} // namespace

TEST(PixelFile, ReadsBackWhatWasWrittenAcrossParts) {
    TempFolder folder;
    const auto file = folder.Path() / "kept.pixels";
    const std::vector<std::uint32_t> pixels = Sample(8);
    std::string problem;
    ASSERT_TRUE(PixelFile::Write(file, KEY, pixels, problem)) << problem;
    std::vector<std::uint32_t> read;
    ASSERT_TRUE(ReadInto(file, KEY, read));
    EXPECT_EQ(read, pixels);
    EXPECT_FALSE(ReadInto(file, KEY + 1, read)) << "kept under another key";

    // Written again, the file is replaced whole.
    ASSERT_TRUE(PixelFile::Write(file, KEY, Sample(4), problem)) << problem;
    EXPECT_FALSE(ReadInto(file, KEY, read)) << "four pixels where eight are wanted";
}

TEST(PixelFile, AnyDamageMakesTheFileUnread) {
    TempFolder folder;
    const auto file = folder.Path() / "kept.pixels";
    std::string problem;
    ASSERT_TRUE(PixelFile::Write(file, KEY, Sample(8), problem)) << problem;
    const std::string good = ReadFile(file);
    // A 32-byte header and eight pixels of 4 bytes make 64; the offsets below rest on this layout.
    ASSERT_EQ(good.size(), 32u + 8 * 4);

    // Cut to `Length` bytes (or one more than the file: a byte appended), then the byte at `Flip`
    // (when not negative) changed.
    const std::size_t whole = good.size();
    const struct {
        const char* What;
        std::size_t Length;
        int Flip;
    } cases[] = {
        {"empty", 0, -1},
        {"header only", 32, -1},
        {"one byte short", whole - 1, -1},
        {"one byte more", whole + 1, -1},
        {"a pixel changed", whole, 40},
        {"another magic", whole, 0},
        {"another format", whole, 4},
        {"another count", whole, 16},
        {"another checksum", whole, 24},
    };
    std::vector<std::uint32_t> read;
    for (const auto& c : cases) {
        // substr stops at the end of the text and resize pads it: a length of 65 gives the 64 good
        // bytes and one 'x'.
        std::string damaged = good.substr(0, c.Length);
        damaged.resize(c.Length, 'x');
        if (c.Flip >= 0) {
            // Flipping a single bit changes the byte whatever it held. Offset 40 is 8 bytes past
            // the header, the start of the third pixel.
            damaged.at(static_cast<std::size_t>(c.Flip)) ^= 0x10;
        }
        WriteFile(file, damaged);
        EXPECT_FALSE(ReadInto(file, KEY, read)) << c.What;
    }
    // Shows that the refusals above came from the damage and not from the way the file is put
    // back.
    WriteFile(file, good);
    EXPECT_TRUE(ReadInto(file, KEY, read)) << "the undamaged file again";

    // Nothing at the name, a folder, or a pipe no one writes to: unread, without waiting.
    EXPECT_FALSE(ReadInto(folder.Path() / "missing.pixels", KEY, read));
    EXPECT_FALSE(ReadInto(folder.Path(), KEY, read));
    const auto pipe = folder.Path() / "pipe.pixels";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(ReadInto(pipe, KEY, read));
}
