#include "platform/PlainFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// Closes the descriptor when the scope ends.
struct Descriptor {
    int Fd = -1;
    ~Descriptor() {
        if (Fd >= 0) {
            ::close(Fd);
        }
    }
};

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::optional<std::string> PlainFile::Read(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat status {};
    if (file.Fd < 0 || ::fstat(file.Fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    std::string text;
    char buffer[16 * 1024];
    while (text.size() <= maxBytes) {
        const std::size_t wanted = std::min(sizeof buffer, maxBytes + 1 - text.size());
        const ssize_t got = ::read(file.Fd, buffer, wanted);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        if (got == 0) {
            return text;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return std::nullopt;
}

bool PlainFile::Replace(const std::filesystem::path& path, std::string_view bytes, std::string& problem) {
    return ReplaceBy(
        path, [bytes](int fd) { return writeAll(fd, bytes); }, problem);
}

bool PlainFile::ReplaceBy(const std::filesystem::path& path, const std::function<bool(int fd)>& write,
                          std::string& problem) {
    // mkostemp creates with O_EXCL: it never opens what already stands at the name it picks.
    std::string temporary = path.string() + ".new-XXXXXX";
    Descriptor file{::mkostemp(temporary.data(), O_CLOEXEC)};
    if (file.Fd < 0) {
        problem = "cannot create a file beside " + path.string() + " (" + std::strerror(errno) + ")";
        return false;
    }
    // The file is the user's own (mode 0600): whatever reads it, a notification server too, runs
    // as that user.
    bool written = write(file.Fd);
    const int writeError = errno;
    written = ::close(file.Fd) == 0 && written;
    file.Fd = -1;
    if (!written) {
        problem = "cannot write " + temporary + " (" + std::strerror(writeError) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        problem = "cannot put " + path.string() + " in place (" + std::strerror(errno) + ")";
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Platform
