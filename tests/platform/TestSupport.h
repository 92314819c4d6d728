#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/Services.h"

namespace PlatformTest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tavorine-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

// Sets (or unsets, with nullopt) an environment variable and puts the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<std::string>& value) : name(name) {
        if (const char* old = getenv(name)) {
            previous = old;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (previous) {
            setenv(name, previous->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name;
    std::optional<std::string> previous;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The sanitizers' suppression files named in their options, copied where `nobody` can read them
// (the checkout may lie in a folder only its owner can enter), and the options pointed there.
// The options and the copies are the caller's to put back and remove (`PutBackSuppressions`).
struct ReachableSuppressions {
    std::vector<std::pair<std::string, std::string>> Options;
    std::vector<std::filesystem::path> Copies;
};

inline ReachableSuppressions MakeSuppressionsReachable() {
    namespace fs = std::filesystem;
    ReachableSuppressions made;
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        const char* value = getenv(name);
        if (value == nullptr) {
            continue;
        }
        std::string options = value;
        const std::string key = "suppressions=";
        const std::size_t at = options.find(key);
        if (at == std::string::npos) {
            continue;
        }
        const std::size_t from = at + key.size();
        const std::size_t end = options.find_first_of(" :", from);
        const fs::path file = options.substr(from, end == std::string::npos ? std::string::npos : end - from);
        const fs::path copy = fs::temp_directory_path() /
                              ("tavorine-" + std::to_string(getpid()) + "-" + file.filename().string());
        std::error_code failed;
        if (!fs::copy_file(file, copy, fs::copy_options::overwrite_existing, failed)) {
            continue;
        }
        fs::permissions(copy, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, failed);
        made.Copies.push_back(copy);
        made.Options.emplace_back(name, options);
        options.replace(from, file.string().size(), copy.string());
        setenv(name, options.c_str(), 1);
    }
    return made;
}

inline void PutBackSuppressions(const ReachableSuppressions& made) {
    for (const auto& [name, options] : made.Options) {
        setenv(name.c_str(), options.c_str(), 1);
    }
    for (const std::filesystem::path& copy : made.Copies) {
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
    }
}

// Runs `body` where the folder and the files in it cannot be written, and hands back what it
// reports. Permissions do not hold back the superuser: then the body runs in a child process as
// the unprivileged "nobody" (user and group 65534), which may read but not write the folder.
inline std::string RunWithoutWriteAccess(const std::filesystem::path& folder,
                                         const std::function<std::string()>& body) {
    namespace fs = std::filesystem;
    auto setModes = [&](fs::perms folderMode, fs::perms fileMode) {
        std::error_code ignored;
        fs::permissions(folder, folderMode, ignored);
        for (const auto& entry : fs::directory_iterator(folder, ignored)) {
            fs::permissions(entry.path(), fileMode, ignored);
        }
    };
    const fs::perms readable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const fs::perms listable =
        readable | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if (geteuid() != 0) {
        setModes(listable, readable);
        std::string report = body();
        setModes(listable | fs::perms::owner_write, readable | fs::perms::owner_write);
        return report;
    }
    setModes(listable | fs::perms::owner_write, readable | fs::perms::owner_write);
    int channel[2];
    if (pipe(channel) != 0) {
        return "no pipe";
    }
    const ReachableSuppressions suppressions = MakeSuppressionsReachable();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string report = setgid(65534) == 0 && setuid(65534) == 0 ? body() : "cannot become nobody";
        (void)!write(channel[1], report.data(), report.size());
        _exit(0);
    }
    close(channel[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    PutBackSuppressions(suppressions);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? report : report + " (child failed)";
}

// Puts the services back to their fallbacks around each test that installs some.
class ServicesReset {
public:
    ServicesReset() { Platform::Services::Reset(); }
    ~ServicesReset() { Platform::Services::Reset(); }
};

} // namespace PlatformTest
