/*
 * Looks at the preference store at most once per RetrySeconds and saves again only while changes
 * are still unsaved.
 */
#include "content/StagedSaveRetry.h"

#include "platform/Services.h"

namespace Content {

void StagedSaveRetry::Update() {
    if (Time() < nextAttempt) {
        return;
    }
    nextAttempt = Time() + RetrySeconds;
    Platform::IPreferenceStore& store = Platform::Services::Preferences();
    if (store.HasUnsavedChanges()) {
        ++attempts;
        store.Save();
    }
}

} // namespace Content
