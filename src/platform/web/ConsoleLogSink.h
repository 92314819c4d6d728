#pragma once

#include "platform/Log.h"

namespace Platform {

// The log of the browser build: the page's console (console.info, .warn, .error). Information
// lines only when asked for (?verbose), as on a desktop's terminal.
class ConsoleLogSink final : public ILogSink {
public:
    explicit ConsoleLogSink(bool verbose) : verbose(verbose) {}
    void Write(LogLevel level, std::string_view line) override;

private:
    bool verbose;
};

} // namespace Platform
