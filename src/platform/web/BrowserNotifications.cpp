#include "platform/web/BrowserNotifications.h"

#include "platform/Log.h"

namespace Platform {

void BrowserNotifications::Initialize(const std::vector<NotificationChannel>& /*channels*/) {}

std::optional<LocalNotification> BrowserNotifications::CreateNotification() {
    return LocalNotification{};
}

ScheduleResult BrowserNotifications::Schedule(const LocalNotification& /*notification*/) {
    if (!told) {
        told = true;
        Log::Info(std::string("Platform.BrowserNotifications - ") + PROBLEM);
    }
    return ScheduleResult{false, PROBLEM};
}

} // namespace Platform
