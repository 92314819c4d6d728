/*
 * Stands in for a notification service by appending each call to lists and counters that can be
 * inspected afterwards. Two public fields steer the answers: one withholds new notifications, the
 * other makes schedules fail.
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

namespace {

// The future is ready on return; its shared state outlives the local promise, so the caller can
// get the result without waiting.
std::future<ScheduleResult> answered(ScheduleResult result) {
    std::promise<ScheduleResult> promise;
    promise.set_value(std::move(result));
    return promise.get_future();
}

} // namespace

std::future<ScheduleResult> RecordingLocalNotifications::Schedule(const LocalNotification& notification) {
    // Recorded before the failure check, so a failed schedule shows among the calls but not in
    // pending.
    scheduleCalls.push_back(notification);
    if (!FailSchedulesWith.empty()) {
        return answered({false, FailSchedulesWith});
    }
    pending.push_back(notification);
    if (logCalls) {
        Log::Info("RecordingLocalNotifications.Schedule - kept, shown to nobody : " + notification.Title);
    }
    return answered({true, {}});
}

void RecordingLocalNotifications::CancelAll() {
    ++cancelAllCount;
    pending.clear();
    if (logCalls) {
        Log::Info("RecordingLocalNotifications.CancelAll - nothing pending any more");
    }
}

} // namespace Platform
