#include "platform/PixelFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

#include "platform/PlainFile.h"

namespace Platform {
namespace {

struct Header {
    std::uint32_t Magic = 0;
    std::uint32_t Format = 0;
    std::uint64_t Key = 0;
    std::uint64_t Count = 0;
    std::uint64_t Checksum = 0;
};
static_assert(sizeof(Header) == 32);

// Four independent lanes of FNV-style mixing, so that the multiplications overlap: a few tenths
// of a millisecond for a phone-sized screen of pixels.
class Checksum {
public:
    void Add(std::span<const std::uint32_t> pixels) {
        for (const std::uint32_t pixel : pixels) {
            std::uint64_t& lane = lanes[next++ & 3];
            lane = (lane ^ pixel) * 0x100000001b3ULL;
        }
    }
    std::uint64_t Value() const {
        std::uint64_t value = 0xcbf29ce484222325ULL;
        for (const std::uint64_t lane : lanes) {
            value = (value ^ lane) * 0x100000001b3ULL;
            value ^= value >> 29;
        }
        return value;
    }

private:
    std::array<std::uint64_t, 4> lanes{0xcbf29ce484222325ULL, 0x84222325cbf29ce4ULL, 0x9e3779b97f4a7c15ULL,
                                       0xc2b2ae3d27d4eb4fULL};
    std::size_t next = 0;
};

// The most pieces one readv takes on Linux.
constexpr std::size_t MAX_PIECES = 1024;

struct Descriptor {
    int Fd = -1;
    ~Descriptor() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
};

// Reads into (or writes from) `pieces` until all are done; false on an error or an early end.
bool transferAll(int fd, std::vector<iovec>& pieces, ssize_t (*transfer)(int, const iovec*, int)) {
    std::size_t first = 0;
    while (first < pieces.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(pieces.size() - first, MAX_PIECES));
        const ssize_t got = transfer(fd, pieces.data() + first, count);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        auto left = static_cast<std::size_t>(got);
        while (first < pieces.size() && left >= pieces[first].iov_len) {
            left -= pieces[first].iov_len;
            ++first;
        }
        if (left > 0) {
            pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + left;
            pieces[first].iov_len -= left;
        }
    }
    return true;
}

} // namespace

bool PixelFile::Read(const std::filesystem::path& path, std::uint64_t key,
                     std::span<const std::span<std::uint32_t>> parts) {
    std::uint64_t count = 0;
    Header header;
    std::vector<iovec> pieces;
    pieces.reserve(parts.size() + 1);
    pieces.push_back(iovec{&header, sizeof header});
    for (const std::span<std::uint32_t> part : parts) {
        count += part.size();
        if (!part.empty()) {
            pieces.push_back(iovec{part.data(), part.size_bytes()});
        }
    }
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat status {};
    if (file.Fd < 0 || ::fstat(file.Fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uint64_t>(status.st_size) != sizeof(Header) + count * sizeof(std::uint32_t)) {
        return false;
    }
    if (!transferAll(file.Fd, pieces, ::readv) || header.Magic != MAGIC || header.Format != FORMAT ||
        header.Key != key || header.Count != count) {
        return false;
    }
    Checksum checksum;
    for (const std::span<std::uint32_t> part : parts) {
        checksum.Add(part);
    }
    return checksum.Value() == header.Checksum;
}

bool PixelFile::Write(const std::filesystem::path& path, std::uint64_t key,
                      std::span<const std::uint32_t> pixels, std::string& problem) {
    Checksum checksum;
    checksum.Add(pixels);
    Header header{MAGIC, FORMAT, key, pixels.size(), checksum.Value()};
    // Written from where the pixels are, not copied after a header first: a phone-sized felt is
    // megabytes.
    std::vector<iovec> pieces{iovec{&header, sizeof header}};
    if (!pixels.empty()) {
        pieces.push_back(iovec{const_cast<std::uint32_t*>(pixels.data()), pixels.size_bytes()});
    }
    return PlainFile::ReplaceBy(
        path, [&pieces](int fd) { return transferAll(fd, pieces, ::writev); }, problem);
}

} // namespace Platform
