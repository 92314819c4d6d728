/*
 * Answers each call from memory and keeps a trace of it. Two public fields decide whether creating
 * and scheduling succeed, and a scheduled notification stays pending until CancelAll, since no due
 * time is looked at here.
 */
#include "platform/RecordingLocalNotifications.h"

#include "platform/Log.h"

namespace Platform {

void RecordingLocalNotifications::Initialize(const std::vector<NotificationChannel>& channels) {
    initializations.push_back(channels);
}

std::optional<LocalNotification> RecordingLocalNotifications::CreateNotification() {
    ++createCount;
    if (GiveNoNotification) {
        return std::nullopt;
    }
    return LocalNotification{};
}

ScheduleResult RecordingLocalNotifications::Schedule(const LocalNotification& notification) {
    // Recorded before the failure check, so a refused schedule appears among the calls but not
    // among the pending ones.
    scheduleCalls.push_back(notification);
    if (!FailSchedulesWith.empty()) {
        return {false, FailSchedulesWith};
    }
    pending.push_back(notification);
    if (logCalls) {
        Log::Info("RecordingLocalNotifications.Schedule - kept, shown to nobody : " + notification.Title);
    }
    return {true, {}};
}

void RecordingLocalNotifications::CancelAll() {
    ++cancelAllCount;
    pending.clear();
    if (logCalls) {
        Log::Info("RecordingLocalNotifications.CancelAll - nothing pending any more");
    }
}

} // namespace Platform
