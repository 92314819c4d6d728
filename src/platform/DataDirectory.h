#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Where the player's files live: the --data-dir folder when given, else $XDG_DATA_HOME/tavorine,
// else ~/.local/share/tavorine.
class DataDirectory {
public:
    static constexpr const char* APP_FOLDER = "tavorine";

    // Chooses the folder without touching the disk. `dataDirOption` is the --data-dir value
    // (empty: not given); the other two are the environment's values (nullptr: unset). An empty
    // or relative XDG_DATA_HOME is ignored, as the base directory rules ask. nullopt when no
    // folder can be named at all.
    static std::optional<std::filesystem::path> Choose(const std::string& dataDirOption,
                                                       const char* xdgDataHome, const char* home);

    // Chooses from this process's environment (falling back to the account's home folder when
    // HOME is unset) and creates the folder. nullopt, with an error line, when that fails.
    static std::optional<std::filesystem::path> Resolve(const std::string& dataDirOption);

    // Creates the folder and its parents; false with an error line when it cannot exist.
    static bool Create(const std::filesystem::path& folder);
};

} // namespace Platform
