#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Keeps a text the program could not use beside the player's store, for a human to inspect, so
// that nothing the player had is destroyed when the program starts afresh.
class AsideFile {
public:
    // Writes `text` to "<data folder>/<name>.unreadable-<unix time>" (a "-2", "-3" … suffix when
    // that file exists) and answers its path; nullopt, with `reason` set, when there is no data
    // folder or the file cannot be written.
    static std::optional<std::filesystem::path> Keep(const std::string& name, std::string_view text,
                                                     std::string& reason);
};

} // namespace Platform
