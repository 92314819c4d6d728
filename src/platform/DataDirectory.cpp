/*
 * Settles which folder holds the player's files and makes sure it exists. Resolve collects the
 * environment, with the password database standing in for a missing HOME, lets Choose pick a path
 * from it and passes that path to Create.
 */
#include "platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace Platform {
namespace {

bool isSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

// The account's home folder from the password database, for when HOME is unset.
std::string accountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when it has no limit to report, and 16384 bytes are used then.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is not an error for getpwuid_r: it returns 0 and leaves found null,
    // so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        !isSet(found->pw_dir)) {
        return {};
    }
    return found->pw_dir;
}

} // namespace

std::optional<std::filesystem::path> DataDirectory::Choose(const std::string& dataDirOption,
                                                           const char* xdgDataHome, const char* home) {
    if (!dataDirOption.empty()) {
        // The option is taken as given, without APP_FOLDER: /tmp/t stays /tmp/t, whereas an
        // XDG_DATA_HOME of /data gives /data/tavorine.
        return std::filesystem::path(dataDirOption);
    }
    if (isSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / APP_FOLDER;
    }
    if (isSet(home)) {
        return std::filesystem::path(home) / ".local" / "share" / APP_FOLDER;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDirectory::Resolve(const std::string& dataDirOption) {
    const char* home = std::getenv("HOME");
    std::string fallbackHome;
    if (!isSet(home)) {
        fallbackHome = accountHome();
        // home now points into fallbackHome, which is why that string is declared outside this
        // block. It may be empty, and Choose treats that as unset.
        home = fallbackHome.c_str();
    }
    std::optional<std::filesystem::path> folder = Choose(dataDirOption, std::getenv("XDG_DATA_HOME"), home);
    if (!folder) {
        Log::Error("DataDirectory.Resolve - no data folder: HOME and XDG_DATA_HOME are unset");
        return std::nullopt;
    }
    if (!Create(*folder)) {
        return std::nullopt;
    }
    return folder;
}

bool DataDirectory::Create(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!error && std::filesystem::is_directory(folder, error)) {
        return true;
    }
    Log::Error("DataDirectory.Create - cannot create the data folder : " + folder.string() +
               (error ? " (" + error.message() + ")" : " (not a folder)"));
    return false;
}

} // namespace Platform
