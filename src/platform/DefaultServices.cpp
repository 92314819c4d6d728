/*
 * Builds the program's services and registers them in Services for the lifetime of one object. The
 * constructor settles the data folder first, then the log, then the preference store and the rest,
 * since later steps use the folder and write log lines. Without a folder or a usable database it
 * falls back to preferences in memory. The destructor withdraws the services and leaves the log
 * until last.
 */
#include "platform/DefaultServices.h"

#include "platform/DataDirectory.h"
#include "platform/DesktopNotifications.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/OpenAudioOutput.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/RecordingLocalNotifications.h"
#include "platform/RestingAudioOutput.h"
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
        std::shared_ptr<SqlitePreferenceStore> database = SqlitePreferenceStore::Open(*dataDirectory);
        // A read-only database is read, and changes stay in memory.
        persistentPreferences = database != nullptr && !database->IsReadOnly();
        store = std::move(database);
    }
    // Three cases arrive here: no folder, a database that did not open, and a read-only one. Only
    // the first two leave the store empty, so a read-only database is still installed below.
    if (!persistentPreferences) {
        Log::Error("DefaultServices.Install - preferences are kept in memory only and will be lost at exit");
    }
    if (!store) {
        store = std::make_shared<MemoryPreferenceStore>();
    }
    Services::SetPreferences(std::move(store));
    Services::SetDataFolder(dataDirectory);
    Services::SetClock(std::make_shared<SystemClock>());
    Services::SetRandom(std::make_shared<SharedRandom>());
    if (options.Audio) {
        // OpenAudioOutput is handed over as a function and not called here, so the device can be
        // opened later.
        Services::SetAudio(std::make_shared<RestingAudioOutput>(OpenAudioOutput));
    } else {
        Services::SetAudio(std::make_shared<RecordingAudioOutput>());
    }
    if (options.DesktopNotifications) {
        DesktopNotifications::Options desktop;
        desktop.DataDirectory = dataDirectory;
        // Without a folder both commands stay empty, because they work on reminders kept in it.
        if (dataDirectory && options.ReminderCommand) {
            desktop.ShowCommand = options.ReminderCommand(*dataDirectory, false);
            desktop.WaitCommand = options.ReminderCommand(*dataDirectory, true);
        }
        Services::SetNotifications(std::make_shared<DesktopNotifications>(std::move(desktop)));
    } else {
        Services::SetNotifications(std::make_shared<RecordingLocalNotifications>(true));
    }
}

DefaultServices::~DefaultServices() {
    // Everything else goes before the log, so that their last lines are still written.
    Services::SetNotifications(nullptr);
    Services::SetAudio(nullptr);
    Services::SetPreferences(nullptr);
    Services::SetDataFolder(std::nullopt);
    Services::SetClock(nullptr);
    Services::SetRandom(nullptr);
    logSink->Flush();
    // The sink is withdrawn only if it is still the installed one, so a sink set by other code in
    // the meantime stays. Skipping this would leave Services pointing at an object that is
    // destroyed along with this one.
    if (&Services::LogSink() == logSink.get()) {
        Services::SetLogSink(nullptr);
    }
}

std::unique_ptr<DefaultServices> InstallDefaultServices(const DefaultServicesOptions& options) {
    return std::make_unique<DefaultServices>(options);
}

} // namespace Platform
