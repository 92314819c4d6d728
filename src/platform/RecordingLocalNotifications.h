#pragma once

#include <string>
#include <vector>

#include "platform/LocalNotifications.h"

namespace Platform {

// Local notifications that reach nobody: every call is remembered, for tests and for runs without
// a desktop. With `logCalls` each schedule and cancel is also logged as an information line.
class RecordingLocalNotifications final : public ILocalNotifications {
public:
    explicit RecordingLocalNotifications(bool logCalls = false) : logCalls(logCalls) {}

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    std::optional<LocalNotification> CreateNotification() override;
    // Answered at once.
    std::future<ScheduleResult> Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // What a test wants the next calls to answer.
    bool GiveNoNotification = false;
    // Non-empty: schedules fail with this problem.
    std::string FailSchedulesWith;

    // Every Initialize call's channels, in call order.
    const std::vector<std::vector<NotificationChannel>>& Initializations() const { return initializations; }
    // Every notification handed to Schedule (also those that failed), in call order.
    const std::vector<LocalNotification>& ScheduleCalls() const { return scheduleCalls; }
    // The scheduled notifications not yet cancelled.
    const std::vector<LocalNotification>& Pending() const { return pending; }
    int CancelAllCount() const { return cancelAllCount; }
    int CreateCount() const { return createCount; }

private:
    std::vector<std::vector<NotificationChannel>> initializations;
    std::vector<LocalNotification> scheduleCalls;
    std::vector<LocalNotification> pending;
    int cancelAllCount = 0;
    int createCount = 0;
    bool logCalls;
};

} // namespace Platform
