/*
 * Saves a text under an unused name in the data folder, trying numbered names until one can be
 * created exclusively. A file that could not be written in full is removed again, and the reason
 * is handed back.
 */
#include "platform/AsideFile.h"

#include <cstdio>
#include <system_error>

#include "platform/Services.h"

namespace Platform {

std::optional<std::filesystem::path> AsideFile::Keep(const std::string& name, std::string_view text,
                                                     std::string& reason) {
    const std::optional<std::filesystem::path>& folder = Services::DataFolder();
    if (!folder) {
        reason = "no data folder";
        return std::nullopt;
    }
    const std::string stem = name + ".unreadable-" + std::to_string(Services::Clock().UnixTimeSeconds());
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path file = *folder / (n == 1 ? stem : stem + "-" + std::to_string(n));
        // "x": never overwrite a file kept earlier.
        std::FILE* out = std::fopen(file.c_str(), "wbx");
        if (out == nullptr) {
            std::error_code error;
            // symlink_status looks at the link itself, so a dangling link also counts as a taken
            // name. When nothing is there, creation failed for another reason and further names
            // are not tried.
            if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
                continue;
            }
            reason = "cannot create " + file.string();
            return std::nullopt;
        }
        bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
        // fclose stands first so that it runs even after a short write; buffered data may also
        // fail only at this point.
        written = std::fclose(out) == 0 && written;
        if (!written) {
            std::error_code error;
            std::filesystem::remove(file, error);
            reason = "cannot write " + file.string();
            return std::nullopt;
        }
        return file;
    }
    reason = "too many kept files named " + stem;
    return std::nullopt;
}

} // namespace Platform
