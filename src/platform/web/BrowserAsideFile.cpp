#include "platform/AsideFile.h"

#include <ctime>

#include "platform/web/BrowserStorage.h"

namespace Platform {

// In the browser there is no data folder: the text goes to an item of the page's storage of its
// own, "<name>.unreadable-<unix time>", which the answer names.
std::optional<std::filesystem::path> AsideFile::Keep(const std::string& name, std::string_view text,
                                                     std::string& reason) {
    const std::string key =
        name + ".unreadable-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string item = key;
    for (int n = 2; BrowserStorage::Read(item) && n < 100; ++n) {
        item = key + "-" + std::to_string(n);
    }
    if (!BrowserStorage::Write(item, text, reason)) {
        return std::nullopt;
    }
    return std::filesystem::path("localStorage:" + item);
}

} // namespace Platform
