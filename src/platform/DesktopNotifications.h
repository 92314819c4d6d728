#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/LocalNotifications.h"
#include "platform/ReminderStore.h"

namespace Platform {

class SessionBus;

// Local notifications on a desktop, through the session bus's notification server. That server
// shows a notification at once and knows no channels, so this service keeps each scheduled
// reminder (in the data directory) and shows it when due: by itself while the game runs, and by a
// timer of the user's service manager that runs the program again (`ShowCommand`) when the game
// has ended by then (or, without a service manager, by a detached run of the program that waits for
// it). Without a bus or a server nothing is scheduled and Schedule says why.
class DesktopNotifications final : public ILocalNotifications {
public:
    struct Options {
        // Empty: the session bus of this process's environment.
        std::string BusAddress;
        // Where reminders and icons are kept; none: reminders live only as long as the game.
        std::optional<std::filesystem::path> DataDirectory;
        // The program and arguments that show the reminders due (absolute path first); empty:
        // no timer, a reminder still waiting when the game ends is not shown.
        std::vector<std::string> ShowCommand;
        // Where the user has no service manager on the bus: the program and arguments that wait
        // for the kept reminders and show each when due, started detached; empty: none.
        std::vector<std::string> WaitCommand;
        // Shown as the sender when the reminder's channel is unknown.
        std::string ApplicationName = "Tavorine";
    };

    // Icons are the files "<data directory>/icons/<name>.png".
    static constexpr const char* ICON_FOLDER = "icons";
    static constexpr const char* REMINDER_FOLDER = "reminders";
    static constexpr const char* UNIT_PREFIX = "tavorine-reminder-";

    explicit DesktopNotifications(Options options);
    // Reminders still waiting stay in the data directory for their timers.
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    std::optional<LocalNotification> CreateNotification() override;
    ScheduleResult Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Shows every kept reminder due by `nowUnixSeconds`; the timer's run of the program. Answers
    // how many were shown.
    int ShowDue(std::int64_t nowUnixSeconds);

    // The file URI of an icon name, or empty when there is no such picture.
    std::string IconUri(const std::string& name) const;

private:
    void worker();
    // Shows a kept reminder unless someone else has; the bus lock is taken inside.
    bool show(const ReminderStore::Reminder& reminder);
    // Connects on first use; false (with the problem) when there is no bus.
    bool connected(std::string& problem);
    std::string applicationName(const std::string& group) const;
    std::string nextId(std::int64_t due);

    Options options;
    std::vector<NotificationChannel> channels;
    std::optional<ReminderStore> store;
    // Server ids of the reminders this process has shown.
    std::vector<std::uint32_t> shownHere;

    // The bus is used by the game's thread and by the worker, one at a time.
    std::mutex busMutex;
    std::unique_ptr<SessionBus> bus;
    bool connectTried = false;
    std::string connectProblem;
    bool timerWarningGiven = false;
    // Bumped by every CancelAll (under the bus lock), so that a reminder being shown meanwhile is not.
    std::atomic<std::uint64_t> cancelGeneration{0};

    // The reminders the worker shows when due, while the game runs.
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::vector<ReminderStore::Reminder> queue;
    bool stopping = false;
    std::thread thread;
    unsigned counter = 0;
};

} // namespace Platform
