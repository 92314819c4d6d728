#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <future>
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
// shows a notification at once and knows no channels, so this service keeps the scheduled reminder
// (in the data directory) and shows it when due: by itself while the game runs, and by a timer of
// the user's service manager that runs the program again (`ShowCommand`) when the game has ended by
// then (or, without a service manager, by a detached run of the program that waits for it). A data
// directory keeps one reminder: a new one replaces the earlier ones with their timers. Without a bus
// or a server nothing is scheduled and the schedule's result says why.
//
// Everything that talks to the bus or touches the kept files runs on a thread of this service, in
// the order asked for, so that a bus or a server that is slow or silent never holds up the caller.
class DesktopNotifications final : public ILocalNotifications {
public:
    struct Options {
        // Empty: the session bus of this process's environment as it is when the service is made.
        std::string BusAddress;
        // Where reminders and icons are kept; none: reminders live only as long as the game.
        std::optional<std::filesystem::path> DataDirectory;
        // The program and arguments that show the reminders due (absolute path first); empty:
        // no timer, a reminder still waiting when the game ends is not shown.
        std::vector<std::string> ShowCommand;
        // Where the user has no service manager on the bus: the program and arguments that wait
        // for the kept reminders and show each when due, started detached unless such a run waits
        // already (ReminderStore::BecomeWaitingRun); empty: none.
        std::vector<std::string> WaitCommand;
        // Shown as the sender when the reminder's channel is unknown.
        std::string ApplicationName = "Tavorine";
    };

    // Icons are the files "<data directory>/icons/<name>.png".
    static constexpr const char* ICON_FOLDER = "icons";
    static constexpr const char* REMINDER_FOLDER = "reminders";
    static constexpr const char* UNIT_PREFIX = "tavorine-reminder-";

    explicit DesktopNotifications(Options options);
    // Finishes the schedules and cancels asked for (each bus call is bounded), shows nothing more.
    // A reminder still waiting stays in the data directory for its timer.
    ~DesktopNotifications() override;
    DesktopNotifications(const DesktopNotifications&) = delete;
    DesktopNotifications& operator=(const DesktopNotifications&) = delete;

    void Initialize(const std::vector<NotificationChannel>& channels) override;
    std::optional<LocalNotification> CreateNotification() override;
    std::future<ScheduleResult> Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    // Shows every kept reminder due by `nowUnixSeconds`, on the caller's thread; the timer's run of
    // the program. Answers how many were shown.
    int ShowDue(std::int64_t nowUnixSeconds);

    // The file URI of an icon name, or empty when the name is not one of an icon. The picture need
    // not exist yet: a reminder is sent with the icons that exist when it is shown.
    std::string IconUri(const std::string& name) const;

private:
    enum class Task { Schedule, Cancel };
    struct Job {
        Task What;
        ReminderStore::Reminder Reminder;
        std::promise<ScheduleResult> Result;
    };

    void worker();
    // The worker's side of Schedule and CancelAll.
    ScheduleResult schedule(const ReminderStore::Reminder& reminder);
    void cancel();
    // Shows a kept reminder unless someone else has; the bus lock is taken inside.
    bool show(const ReminderStore::Reminder& reminder);
    // The icon's URI when it names an existing picture of the icon folder, else empty: a kept
    // file's paths are not passed on as they stand.
    std::string ownIcon(const std::string& uri) const;
    // The URI of the icon folder, ending in '/', or empty without a data directory.
    std::string iconFolderUri() const;
    // Connects on first use; false (with the problem) when there is no bus. Under the bus lock.
    bool connected(std::string& problem);
    std::string applicationName(const std::string& group) const;
    std::string nextId(std::int64_t due);
    void post(Job job);

    Options options;
    std::vector<NotificationChannel> channels;
    std::optional<ReminderStore> store;

    // The bus and what goes with it: used by the worker, and by ShowDue on its caller's thread.
    std::mutex busMutex;
    std::unique_ptr<SessionBus> bus;
    bool connectTried = false;
    std::string connectProblem;
    bool timerWarningGiven = false;
    // Server ids of the reminders this process has shown.
    std::vector<std::uint32_t> shownHere;

    // The worker's jobs, and the reminder it shows when due while the game runs.
    std::mutex queueMutex;
    std::condition_variable queueChanged;
    std::deque<Job> jobs;
    std::optional<ReminderStore::Reminder> due;
    bool stopping = false;
    std::thread thread;
};

} // namespace Platform
