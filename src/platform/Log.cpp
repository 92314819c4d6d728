/*
 * Passes each line to the sink that Services holds at that moment, after dropping information
 * lines on threads whose quiet depth is above zero. LogCapture works by swapping its own sink into
 * Services for its lifetime, so captures must end in the reverse order of their creation.
 */
#include "platform/Log.h"

#include <algorithm>
#include <mutex>

#include "platform/Services.h"

namespace Platform {

namespace {
// Quiet work quiets only the thread that does it: the scene may be put together on a thread of
// its own while the window opens and logs.
thread_local int quietDepth = 0;
} // namespace

namespace Log {
void Info(std::string_view line) {
    if (quietDepth > 0) {
        return;
    }
    Services::LogSink().Write(LogLevel::Info, line);
}
bool InfoIsQuiet() {
    return quietDepth > 0;
}
void Warning(std::string_view line) {
    Services::LogSink().Write(LogLevel::Warning, line);
}
void Error(std::string_view line) {
    Services::LogSink().Write(LogLevel::Error, line);
}
} // namespace Log

QuietInfo::QuietInfo() {
    // A depth rather than a flag, so an inner QuietInfo ending does not lift the silence of an
    // outer one.
    ++quietDepth;
}

QuietInfo::~QuietInfo() {
    --quietDepth;
}

class LogCapture::Sink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        const std::lock_guard<std::mutex> lock(writing);
        // The text is copied because the view may not outlive the call.
        lines.push_back({level, std::string(line)});
    }
    std::mutex writing;
    std::vector<LogCapture::Line> lines;
};

// The previous sink is read before the new one is installed, so that the destructor can put it
// back.
LogCapture::LogCapture() : sink(new Sink), previous(&Services::LogSink()) {
    Services::SetLogSink(sink);
}

LogCapture::~LogCapture() {
    // Restoring comes before the delete, so Services does not keep pointing at a destroyed sink.
    Services::SetLogSink(previous);
    delete sink;
}

const std::vector<LogCapture::Line>& LogCapture::Lines() const {
    return sink->lines;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    // An empty fragment is found in every text, so the default counts all lines of the level.
    return static_cast<int>(std::count_if(sink->lines.begin(), sink->lines.end(), [&](const Line& l) {
        return l.Level == level && l.Text.find(fragment) != std::string::npos;
    }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(sink->lines.begin(), sink->lines.end(),
                       [&](const Line& l) { return l.Text.find(fragment) != std::string::npos; });
}

void LogCapture::Clear() {
    sink->lines.clear();
}

} // namespace Platform
