/*
 * Builds the browser's implementations and installs them in Services, then takes them out again on
 * destruction.
 */
#include "platform/web/WebServices.h"

#include "platform/Services.h"
#include "platform/SharedRandom.h"
#include "platform/SystemClock.h"
#include "platform/web/BrowserNotifications.h"
#include "platform/web/BrowserPreferenceStore.h"
#include "platform/web/ConsoleLogSink.h"
#include "platform/web/WebAudioOutput.h"

namespace Platform {

WebServices::WebServices(bool verbose) : logSink(std::make_unique<ConsoleLogSink>(verbose)) {
    // The log sink goes in first, so that warnings from the preference store's constructor reach
    // the console.
    Services::SetLogSink(logSink.get());
    auto store = std::make_shared<BrowserPreferenceStore>();
    // Read before the next line moves the store away.
    persistentPreferences = store->Persistent();
    Services::SetPreferences(std::move(store));
    Services::SetDataFolder(std::nullopt);
    Services::SetClock(std::make_shared<SystemClock>());
    Services::SetRandom(std::make_shared<SharedRandom>());
    Services::SetAudio(std::make_shared<WebAudioOutput>());
    Services::SetNotifications(std::make_shared<BrowserNotifications>());
}

WebServices::~WebServices() {
    Services::SetNotifications(nullptr);
    Services::SetAudio(nullptr);
    Services::SetPreferences(nullptr);
    Services::SetClock(nullptr);
    Services::SetRandom(nullptr);
    // The sink is owned here and dies with this object, so Services must not keep its pointer. A
    // sink that someone else installed meanwhile is left in place.
    if (&Services::LogSink() == logSink.get()) {
        Services::SetLogSink(nullptr);
    }
}

} // namespace Platform
