/*
 * Checks the preference store at each update, spaces the save attempts by RetrySeconds and raises
 * the notice once.
 */
#include "manager/StagedSaveRetry.h"

#include "engine/core/Scene.h"
#include "platform/Services.h"

namespace Quorvel::Manager {

void StagedSaveRetry::Update() {
    Platform::IPreferenceStore& store = Platform::Services::Preferences();
    if (Time() >= nextAttempt) {
        // Moves on even when nothing is staged: checked at 10.0 with a period of 1, the next
        // attempt comes at 11.0 or later.
        nextAttempt = Time() + RetrySeconds;
        if (store.HasUnsavedChanges()) {
            ++attempts;
            store.Save();
        }
    }
    if (store.HasUnsavedChanges() && !noticeShown) {
        // Without a notice the flag stays false, so one set later can still appear.
        if (Quorvel::UI::UnsavedProgressNotice* notice = NoticeOnRefusal.Get()) {
            noticeShown = true;
            notice->Object().SetActive(true);
        }
    }
    if (store.HasUnsavedChanges()) {
        // A window left standing idles: it must still wake for the next attempt.
        GetScene().RequestFrameAt(nextAttempt);
    }
}

} // namespace Quorvel::Manager
