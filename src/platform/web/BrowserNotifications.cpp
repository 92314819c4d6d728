#include "platform/web/BrowserNotifications.h"

#include "platform/Log.h"

namespace Platform {

void BrowserNotifications::Initialize(const std::vector<NotificationChannel>& /*channels*/) {}

std::optional<LocalNotification> BrowserNotifications::CreateNotification() {
    return LocalNotification{};
}

std::future<ScheduleResult> BrowserNotifications::Schedule(const LocalNotification& /*notification*/) {
    if (!told) {
        told = true;
        Log::Info(std::string("Platform.BrowserNotifications - ") + PROBLEM);
    }
    // Answered at once: there is no device to wait for.
    std::promise<ScheduleResult> answer;
    answer.set_value(ScheduleResult{false, PROBLEM});
    return answer.get_future();
}

} // namespace Platform
