#include "platform/DefaultServices.h"

#include "platform/DataDirectory.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/OpenAudioOutput.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/Services.h"
#include "platform/SharedRandom.h"
#include "platform/SpdlogSink.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SystemClock.h"

namespace Platform {

DefaultServices::DefaultServices(const DefaultServicesOptions& options) {
    // The folder comes first: the log file lives in it. Until the sink is in place, lines go to
    // standard error.
    dataDirectory = DataDirectory::Resolve(options.DataDir);
    SpdlogSinkOptions sinkOptions;
    sinkOptions.ToStandardError = options.LogToStandardError;
    sinkOptions.StandardErrorLevel = options.Verbose ? LogLevel::Info : LogLevel::Warning;
    logSink = std::make_unique<SpdlogSink>(dataDirectory, sinkOptions);
    Services::SetLogSink(logSink.get());

    std::shared_ptr<IPreferenceStore> store;
    if (dataDirectory) {
        store = SqlitePreferenceStore::Open(*dataDirectory);
    }
    persistentPreferences = store != nullptr;
    if (!store) {
        Log::Error("DefaultServices.Install - preferences are kept in memory only and will be lost at exit");
        store = std::make_shared<MemoryPreferenceStore>();
    }
    Services::SetPreferences(std::move(store));
    Services::SetClock(std::make_shared<SystemClock>());
    Services::SetRandom(std::make_shared<SharedRandom>());
    Services::SetAudio(options.Audio ? OpenAudioOutput() : std::make_shared<RecordingAudioOutput>());
}

DefaultServices::~DefaultServices() {
    // Everything else goes before the log, so that their last lines are still written.
    Services::SetAudio(nullptr);
    Services::SetPreferences(nullptr);
    Services::SetClock(nullptr);
    Services::SetRandom(nullptr);
    logSink->Flush();
    if (&Services::LogSink() == logSink.get()) {
        Services::SetLogSink(nullptr);
    }
}

std::unique_ptr<DefaultServices> InstallDefaultServices(const DefaultServicesOptions& options) {
    return std::make_unique<DefaultServices>(options);
}

} // namespace Platform
