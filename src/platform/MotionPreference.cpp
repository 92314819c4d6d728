/*
 * Answers whether the user wants less motion, from a media query in the web build and from GTK
 * settings files elsewhere. The first answer is cached in a process-wide optional, which
 * SetSystemPreference can fill beforehand; both paths take the same mutex.
 */
#include "platform/MotionPreference.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Platform {
namespace {

std::mutex lock;
std::optional<bool> known;

std::string trimmed(std::string text) {
    const auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r'; };
    text.erase(text.begin(), std::find_if_not(text.begin(), text.end(), space));
    // base() turns the reverse position into the one just past the last kept character. A text of
    // blanks only is already empty here.
    text.erase(std::find_if_not(text.rbegin(), text.rend(), space).base(), text.end());
    return text;
}

bool read() {
#if defined(__EMSCRIPTEN__)
    return emscripten_run_script_int("typeof matchMedia === 'function' && "
                                     "matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0") != 0;
#else
    std::filesystem::path config;
    // A relative or empty XDG_CONFIG_HOME is passed over and HOME is tried instead.
    if (const char* home = std::getenv("XDG_CONFIG_HOME"); home != nullptr && *home == '/') {
        config = home;
    } else if (const char* user = std::getenv("HOME"); user != nullptr && *user == '/') {
        config = std::filesystem::path(user) / ".config";
    } else {
        return false;
    }
    // Either file is enough: the GTK 3 one is read only when the GTK 4 one does not ask for less.
    return MotionPreference::SettingsFileSaysLess(config / "gtk-4.0" / "settings.ini") ||
           MotionPreference::SettingsFileSaysLess(config / "gtk-3.0" / "settings.ini");
#endif
}

} // namespace

bool MotionPreference::SettingsFileSaysLess(const std::filesystem::path& file) {
    std::error_code error;
    // A settings file is a few lines; anything else (a folder, a device, a huge file) is not one.
    if (!std::filesystem::is_regular_file(file, error) || std::filesystem::file_size(file, error) > 65536 ||
        error) {
        return false;
    }
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || trimmed(line.substr(0, equals)) != "gtk-enable-animations") {
            continue;
        }
        const std::string value = trimmed(line.substr(equals + 1));
        // The first line with the key decides, whatever section it is in: "gtk-enable-animations =
        // 0" gives true, and a later line is not looked at.
        return value == "false" || value == "0" || value == "FALSE" || value == "False";
    }
    return false;
}

bool MotionPreference::SystemPrefersLess() {
    const std::lock_guard<std::mutex> guard(lock);
    if (!known) {
        known = read();
    }
    return *known;
}

// An empty value clears the cache, so the next SystemPrefersLess reads the system again.
void MotionPreference::SetSystemPreference(std::optional<bool> prefersLess) {
    const std::lock_guard<std::mutex> guard(lock);
    known = prefersLess;
}

} // namespace Platform
