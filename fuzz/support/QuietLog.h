#pragma once

#include <string_view>

#include "platform/Log.h"
#include "platform/Services.h"

namespace FuzzSupport {

// Sends the log nowhere: a fuzz target reads so much unreadable text that the lines would only
// slow it down.
inline void QuietLog() {
    class NullSink final : public Platform::ILogSink {
    public:
        void Write(Platform::LogLevel, std::string_view) override {}
    };
    static NullSink sink;
    Platform::Services::SetLogSink(&sink);
}

} // namespace FuzzSupport
