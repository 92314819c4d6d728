#pragma once

#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A category of notifications the player can tell apart (a phone lists them in its settings).
struct NotificationChannel {
    std::string Id;
    std::string Name;
    std::string Description;
    bool operator==(const NotificationChannel&) const = default;
};

// One local notification as the game fills it in. Icons are names of the application's own
// pictures ("small_0"), not paths.
struct LocalNotification {
    std::string Title;
    std::string Body;
    // The channel it belongs to.
    std::string Group;
    std::string SmallIcon;
    std::string LargeIcon;
    // Seconds since the Unix epoch; none: at once.
    std::optional<std::int64_t> DeliveryTime;
    bool operator==(const LocalNotification&) const = default;
};

struct ScheduleResult {
    bool Scheduled = false;
    // Why the notification will not reach the player (empty when scheduled).
    std::string Problem;
};

// The device's local notifications: the game schedules a reminder at a time, and the device shows
// it then, also when the game is no longer running.
class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    // Makes the channels known; called once, before anything is scheduled.
    virtual void Initialize(const std::vector<NotificationChannel>& channels) = 0;
    // A new, empty notification, or none when the service cannot make one.
    virtual std::optional<LocalNotification> CreateNotification() = 0;
    // Asks the device to show the notification at its delivery time. The call returns at once; the
    // result comes when the device has answered (a service that talks to another process does so
    // on a thread of its own, so that the caller never waits on it). The service writes no log line
    // for a failure: the result says why, and the caller decides how to report it.
    [[nodiscard]] virtual std::future<ScheduleResult> Schedule(const LocalNotification& notification) = 0;
    // No notification of the application that is still waiting is shown any more, and those
    // already shown are taken away (without the caller waiting on the device).
    virtual void CancelAll() = 0;
};

// "2026-12-24 00:09:00" in the machine's time zone.
std::string FormatLocalTime(std::int64_t unixSeconds);

} // namespace Platform
