#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/Log.h"

namespace spdlog {
class logger;
}

namespace Platform {

struct SpdlogSinkOptions {
    std::size_t MaxFileBytes = 1024 * 1024;
    // Files kept in the rotation, the current one included (at least 2).
    std::size_t FileCount = 3;
    bool ToStandardError = true;
    // The least level that reaches standard error: information lines go to the file only, unless
    // asked for (--verbose). Without a file every line goes to standard error.
    LogLevel StandardErrorLevel = LogLevel::Warning;
};

// The program's log: every line to a rotating file "tavorine.log" in the data directory, and the
// lines from StandardErrorLevel up to standard error. A file that cannot be opened leaves standard error
// alone, with a warning; nothing here throws.
class SpdlogSink final : public ILogSink {
public:
    static constexpr const char* FILE_NAME = "tavorine.log";

    // `folder` nullopt: no file (standard error only, without a warning).
    explicit SpdlogSink(const std::optional<std::filesystem::path>& folder,
                        const SpdlogSinkOptions& options = {});
    ~SpdlogSink() override;
    SpdlogSink(const SpdlogSink&) = delete;
    SpdlogSink& operator=(const SpdlogSink&) = delete;

    void Write(LogLevel level, std::string_view line) override;
    void Flush();

    bool WritesFile() const { return writesFile; }
    // The current log file (empty when there is none).
    const std::filesystem::path& FilePath() const { return filePath; }

private:
    std::shared_ptr<spdlog::logger> logger;
    std::filesystem::path filePath;
    bool writesFile = false;
};

} // namespace Platform
