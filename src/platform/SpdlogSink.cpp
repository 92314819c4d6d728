/*
 * Sends log lines through one spdlog logger to a rotating file, standard error or both. The
 * constructor tries the file first, since its success decides whether standard error is needed and
 * how much it shows. Setup failures are collected as text and reported through Write once the
 * logger is settled.
 */
#include "platform/SpdlogSink.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <vector>

namespace Platform {
namespace {

spdlog::level::level_enum toSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return spdlog::level::info;
    case LogLevel::Warning:
        return spdlog::level::warn;
    case LogLevel::Error:
        return spdlog::level::err;
    }
    // Reached only by a value outside the enumeration, which is logged as an error.
    return spdlog::level::err;
}

} // namespace

SpdlogSink::SpdlogSink(const std::optional<std::filesystem::path>& folder, const SpdlogSinkOptions& options) {
    std::vector<spdlog::sink_ptr> sinks;
    std::string fileProblem;
    try {
        if (folder) {
            // Has its own handler so that a file failure still leaves the standard error sink to
            // be set up.
            try {
                const std::filesystem::path file = *folder / FILE_NAME;
                // spdlog counts only the older files, not the current one: a FileCount of 3 gives
                // 2, and 0 or 1 is raised to 2 and gives 1.
                const std::size_t rotated = std::max<std::size_t>(options.FileCount, 2) - 1;
                auto fileSink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
                    file.string(), std::max<std::size_t>(options.MaxFileBytes, 1), rotated);
                fileSink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
                sinks.push_back(std::move(fileSink));
                // Set only after the file has opened, so FilePath stays empty when WritesFile is
                // false.
                filePath = file;
                writesFile = true;
            } catch (const std::exception& error) {
                fileProblem = (*folder / FILE_NAME).string() + " : " + error.what();
            }
        }
        // Without a file this sink is added even if ToStandardError is off, so that lines still go
        // somewhere.
        if (options.ToStandardError || !writesFile) {
            auto errSink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
            errSink->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
            errSink->set_level(writesFile ? toSpdlog(options.StandardErrorLevel) : spdlog::level::trace);
            sinks.push_back(std::move(errSink));
        }
        // Built directly instead of through spdlog's global registry, where a second logger of the
        // same name would be refused.
        logger = std::make_shared<spdlog::logger>("tavorine", sinks.begin(), sinks.end());
        // A new logger drops lines below info; letting everything through leaves the filtering to
        // the sinks' own levels.
        logger->set_level(spdlog::level::trace);
        // Every line reaches the file at once, so that the lines before a crash are kept.
        logger->flush_on(spdlog::level::trace);
    } catch (const std::exception& error) {
        // A null logger is what makes Write print directly and Flush do nothing.
        logger.reset();
        fileProblem += std::string(fileProblem.empty() ? "" : " ; ") + error.what();
    }
    // Must come last, because Write picks its route by whether the logger exists.
    if (!fileProblem.empty()) {
        Write(LogLevel::Warning,
              "SpdlogSink.Open - cannot open the log file, logging to standard error only : " + fileProblem);
    }
}

SpdlogSink::~SpdlogSink() {
    // Flush swallows exceptions, so none can leave the destructor.
    Flush();
}

void SpdlogSink::Write(LogLevel level, std::string_view line) {
    if (!logger) {
        // Only when spdlog itself could not be set up.
        std::fprintf(stderr, "[%s] %.*s\n",
                     level == LogLevel::Info      ? "info"
                     : level == LogLevel::Warning ? "warning"
                                                  : "error",
                     static_cast<int>(line.size()), line.data());
        return;
    }
    try {
        // The text is the message itself, never a format string: braces in it stay as they are.
        logger->log(toSpdlog(level), spdlog::string_view_t(line.data(), line.size()));
    } catch (...) {
        // The logger reports its own failures; a log line is never worth a crash.
    }
}

void SpdlogSink::Flush() {
    if (!logger) {
        return;
    }
    try {
        logger->flush();
    } catch (...) {
    }
}

} // namespace Platform
