#pragma once

#include <future>

#include "platform/LocalNotifications.h"

namespace Platform {

// Local notifications in the browser build: none yet (a page cannot show one once it is closed
// without a service worker). Scheduling answers "not available"; the first attempt says so in the
// log, once.
class BrowserNotifications final : public ILocalNotifications {
public:
    static constexpr const char* PROBLEM = "reminders are not available in the browser";

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    std::optional<LocalNotification> CreateNotification() override;
    [[nodiscard]] std::future<ScheduleResult> Schedule(const LocalNotification& notification) override;
    void CancelAll() override {}

private:
    bool told = false;
};

} // namespace Platform
