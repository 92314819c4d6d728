#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

enum class LogLevel { Info, Warning, Error };

// Where log lines end up. The program installs one that writes to standard error and to a
// rotating file; a test installs a LogCapture. Lines may come from several threads at once (the
// scene is put together on a thread of its own while the window opens): each sink keeps them whole.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The game's logging entry points. Lines go to the sink installed in Services; before any is
// installed they go to standard error.
namespace Log {
void Info(std::string_view line);
void Warning(std::string_view line);
void Error(std::string_view line);
// True while a QuietInfo lives on this thread: its information lines are dropped, so a caller may
// skip making them.
bool InfoIsQuiet();
} // namespace Log

// While one lives, information lines of its thread are dropped (warnings and errors still pass):
// for work that replays moves the player did not just make, such as checking a restored game.
class QuietInfo {
public:
    QuietInfo();
    ~QuietInfo();
    QuietInfo(const QuietInfo&) = delete;
    QuietInfo& operator=(const QuietInfo&) = delete;
};

// Records every line written while it lives (and passes nothing on), so that tests can assert
// the texts. Restores the previous sink when it goes away.
class LogCapture {
public:
    struct Line {
        LogLevel Level;
        std::string Text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const;
    // Number of lines at this level whose text contains `fragment`.
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(std::string_view fragment) const;
    void Clear();

private:
    class Sink;
    Sink* sink;
    ILogSink* previous;
};

} // namespace Platform
