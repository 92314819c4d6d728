/*
 * Keeps the process-wide services in one registry and hands out references to them. A getter that
 * finds its slot empty builds the fallback and stores it there, so later calls return the same
 * object until a setter or Reset replaces it. Nothing here takes a lock, so callers must not let a
 * setter or a first get run beside another access.
 */
#include "platform/Services.h"

#include <cstdio>

#include "platform/MemoryPreferenceStore.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/RecordingLocalNotifications.h"
#include "platform/SharedRandom.h"
#include "platform/SystemClock.h"

namespace Platform {
namespace {

class StderrSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        // The view need not end in a null byte, so its length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
};

struct Registry {
    std::shared_ptr<IPreferenceStore> preferences;
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IRandom> random;
    std::shared_ptr<IAudioOutput> audio;
    std::shared_ptr<ILocalNotifications> notifications;
    ILogSink* logSink = nullptr;
    std::optional<std::filesystem::path> dataFolder;
};

// Built on the first call, so it is ready even when another file's static initialiser asks for a
// service.
Registry& registry() {
    static Registry r;
    return r;
}

// The returned reference lasts only while the slot, or another owner, still holds the object.
template <typename T, typename Fallback> T& getOrMake(std::shared_ptr<T>& slot) {
    if (!slot) {
        slot = std::make_shared<Fallback>();
    }
    return *slot;
}

} // namespace

IPreferenceStore& Services::Preferences() {
    return getOrMake<IPreferenceStore, MemoryPreferenceStore>(registry().preferences);
}
IClock& Services::Clock() {
    return getOrMake<IClock, SystemClock>(registry().clock);
}
IRandom& Services::Random() {
    return getOrMake<IRandom, SharedRandom>(registry().random);
}
IAudioOutput& Services::Audio() {
    return getOrMake<IAudioOutput, RecordingAudioOutput>(registry().audio);
}
ILocalNotifications& Services::Notifications() {
    return getOrMake<ILocalNotifications, RecordingLocalNotifications>(registry().notifications);
}
std::shared_ptr<ILocalNotifications> Services::SharedNotifications() {
    // Called for its side effect: it fills an empty slot, so the pointer returned below is not
    // null.
    Notifications();
    return registry().notifications;
}
ILogSink& Services::LogSink() {
    // Kept outside the registry, whose sink pointer owns nothing; Reset therefore leaves it alone.
    static StderrSink fallback;
    ILogSink* sink = registry().logSink;
    return sink ? *sink : fallback;
}

const std::optional<std::filesystem::path>& Services::DataFolder() {
    return registry().dataFolder;
}

void Services::SetPreferences(std::shared_ptr<IPreferenceStore> store) {
    registry().preferences = std::move(store);
}
void Services::SetClock(std::shared_ptr<IClock> clock) {
    registry().clock = std::move(clock);
}
void Services::SetRandom(std::shared_ptr<IRandom> random) {
    registry().random = std::move(random);
}
void Services::SetAudio(std::shared_ptr<IAudioOutput> audio) {
    registry().audio = std::move(audio);
}
void Services::SetNotifications(std::shared_ptr<ILocalNotifications> notifications) {
    registry().notifications = std::move(notifications);
}
void Services::SetLogSink(ILogSink* sink) {
    registry().logSink = sink;
}
void Services::SetDataFolder(std::optional<std::filesystem::path> folder) {
    registry().dataFolder = std::move(folder);
}

// The next getter call builds a new fallback, so values put in an earlier in-memory store are
// gone.
void Services::Reset() {
    Registry& r = registry();
    r.preferences.reset();
    r.clock.reset();
    r.random.reset();
    r.audio.reset();
    r.notifications.reset();
    r.logSink = nullptr;
    r.dataFolder.reset();
}

} // namespace Platform
