#pragma once

#include <memory>

namespace Platform {

class ConsoleLogSink;

// The browser build's real services, installed in Services while this object lives: the page's
// console as the log, the page's local storage as the preference store, the system clock, the
// shared random source, the browser's audio and local notifications that say they are not
// available.
class WebServices {
public:
    explicit WebServices(bool verbose);
    ~WebServices();
    WebServices(const WebServices&) = delete;
    WebServices& operator=(const WebServices&) = delete;

    // False when the browser keeps nothing for the page (the game then says progress is not kept).
    bool PersistentPreferences() const { return persistentPreferences; }

private:
    std::unique_ptr<ConsoleLogSink> logSink;
    bool persistentPreferences = false;
};

} // namespace Platform
