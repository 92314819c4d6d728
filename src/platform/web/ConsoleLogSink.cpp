/*
 * Sends log lines to the browser's console, choosing the console method by level.
 */
#include "platform/web/ConsoleLogSink.h"

#include <emscripten.h>

#include <string>

// clang-format off
EM_JS(void, tavorine_console_write, (int level, const char* line, int length), {
    const text = UTF8ToString(line, length);
    if (level === 2) {
        console.error(text);
    } else if (level === 1) {
        console.warn(text);
    } else {
        console.info(text);
    }
});
// clang-format on

namespace Platform {

void ConsoleLogSink::Write(LogLevel level, std::string_view line) {
    // Only information lines depend on `verbose`; warnings and errors are written either way.
    if (level == LogLevel::Info && !verbose) {
        return;
    }
    // A string_view need not end in a NUL, so the line is copied before its pointer crosses to
    // JavaScript.
    const std::string text(line);
    const int code = level == LogLevel::Error ? 2 : level == LogLevel::Warning ? 1 : 0;
    tavorine_console_write(code, text.c_str(), static_cast<int>(text.size()));
}

} // namespace Platform
