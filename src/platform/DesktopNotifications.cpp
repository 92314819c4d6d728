/*
 * Shows reminders through the desktop's notification server and withdraws them again. Schedule and
 * CancelAll only queue jobs; one worker thread carries them out and also sleeps until the reminder
 * held in memory is due. With a data directory, the same reminder is kept on disk with a timer or
 * a waiting process, so it can appear after the game has ended, and a claim in the store decides
 * which side shows it. queueMutex guards the jobs, the due reminder and the stop flag; busMutex
 * guards the bus connection and the ids shown here. Code holding busMutex may take queueMutex, so
 * never take them the other way round.
 */
#include "platform/DesktopNotifications.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <unistd.h>

#include "platform/DetachedProcess.h"
#include "platform/Log.h"
#include "platform/SessionBus.h"

namespace Platform {
namespace {

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Neither a dot nor a slash passes, so a name joined to the icon folder cannot lead out of it.
bool isIconName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

// Escapes byte by byte: a space becomes %20 and a UTF-8 "é" becomes %C3%A9. The bytes must be
// unsigned, or the shift would give a negative index into HEX.
std::string fileUri(const std::filesystem::path& path) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : path.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 15];
        }
    }
    return uri;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// A future that is ready at once, for requests refused before they reach the worker.
std::future<ScheduleResult> answered(ScheduleResult result) {
    std::promise<ScheduleResult> promise;
    promise.set_value(std::move(result));
    return promise.get_future();
}

} // namespace

DesktopNotifications::DesktopNotifications(Options givenOptions) : options(std::move(givenOptions)) {
    // Taken now: the window's start may hide a bus that does not answer from the libraries it
    // starts, by changing the environment.
    if (options.BusAddress.empty()) {
        options.BusAddress = SessionBus::EnvironmentAddress();
    }
    // Without a data directory there is no store, and a reminder then lives only in this object's
    // memory.
    if (options.DataDirectory) {
        store.emplace(*options.DataDirectory / REMINDER_FOLDER);
    }
}

// The worker finishes the queued jobs before it stops, so each future handed out still gets its
// answer. A reminder not yet due is left to the store and its timer. The flag is set under the
// lock so that the worker cannot miss it between its check and its wait.
DesktopNotifications::~DesktopNotifications() {
    {
        std::lock_guard lock(queueMutex);
        stopping = true;
    }
    queueChanged.notify_all();
    if (thread.joinable()) {
        thread.join();
    }
}

void DesktopNotifications::Initialize(const std::vector<NotificationChannel>& givenChannels) {
    channels = givenChannels;
}

std::optional<LocalNotification> DesktopNotifications::CreateNotification() {
    return LocalNotification{};
}

// Tries the bus once in the object's lifetime; after a failure, later calls get the same problem
// text without another attempt. The caller must hold busMutex.
bool DesktopNotifications::connected(std::string& problem) {
    if (!connectTried) {
        connectTried = true;
        bus = SessionBus::Connect(options.BusAddress, connectProblem);
    }
    problem = connectProblem;
    return bus != nullptr;
}

// The name is looked up when a reminder is scheduled, so channels given later do not change
// reminders already made. A blank channel name counts as none.
std::string DesktopNotifications::applicationName(const std::string& group) const {
    for (const NotificationChannel& channel : channels) {
        if (channel.Id == group && !trimmed(channel.Name).empty()) {
            return trimmed(channel.Name);
        }
    }
    return options.ApplicationName;
}

std::string DesktopNotifications::iconFolderUri() const {
    if (!options.DataDirectory) {
        return {};
    }
    std::error_code error;
    const std::filesystem::path folder =
        std::filesystem::absolute(*options.DataDirectory / ICON_FOLDER, error);
    // The closing slash matters to ownIcon's prefix test: without it, a sibling folder whose name
    // merely begins the same would match.
    return error ? std::string() : fileUri(folder) + "/";
}

// Does not look whether the picture exists; ownIcon does that when the reminder is shown, which
// may be much later.
std::string DesktopNotifications::IconUri(const std::string& name) const {
    const std::string folder = iconFolderUri();
    // An icon name has only characters a URI keeps as they are.
    return folder.empty() || !isIconName(name) ? std::string() : folder + name + ".png";
}

// The uri may come from a reminder read back from disk, so it is taken apart and checked again;
// anything but a picture directly in the icon folder gives an empty string, and the reminder is
// shown without it.
std::string DesktopNotifications::ownIcon(const std::string& uri) const {
    static constexpr std::string_view PNG = ".png";
    const std::string folder = iconFolderUri();
    // The length test comes first so that the folder and ".png" cannot overlap and the subtraction
    // below cannot wrap around.
    if (folder.empty() || uri.size() < folder.size() + PNG.size() || !uri.starts_with(folder) ||
        !uri.ends_with(PNG)) {
        return {};
    }
    const std::string name = uri.substr(folder.size(), uri.size() - folder.size() - PNG.size());
    if (!isIconName(name)) {
        return {};
    }
    // The picture itself, not a link to something else.
    std::error_code error;
    const auto status =
        std::filesystem::symlink_status(*options.DataDirectory / ICON_FOLDER / (name + ".png"), error);
    return !error && std::filesystem::is_regular_file(status) ? uri : std::string();
}

// For example "1700000000-4321-1": due time, process id, count. The process id keeps apart two
// runs that schedule for the same second.
std::string DesktopNotifications::nextId(std::int64_t dueSeconds) {
    // Counted across the process: two services of one process never make the same id.
    static std::atomic<unsigned> counter{0};
    return std::to_string(dueSeconds) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

void DesktopNotifications::post(Job job) {
    {
        std::lock_guard lock(queueMutex);
        // A cancel takes effect on the reminder in memory at once, not only when the worker
        // reaches the job, so a reminder falling due meanwhile is not picked up.
        if (job.What == Task::Cancel) {
            due.reset();
        }
        jobs.push_back(std::move(job));
        // The thread starts with the first job. The check is made under the lock, so two callers
        // cannot both start one.
        if (!thread.joinable()) {
            thread = std::thread([this] { worker(); });
        }
    }
    queueChanged.notify_all();
}

std::future<ScheduleResult> DesktopNotifications::Schedule(const LocalNotification& notification) {
    ReminderStore::Reminder reminder;
    // No delivery time means now: the worker shows the reminder as soon as the job is done.
    reminder.DueUnixSeconds = notification.DeliveryTime.value_or(nowSeconds());
    if (reminder.DueUnixSeconds < 0 || reminder.DueUnixSeconds > ReminderStore::MAX_DUE_UNIX_SECONDS) {
        return answered({false, "its delivery time is out of range"});
    }
    reminder.Id = nextId(reminder.DueUnixSeconds);
    reminder.ApplicationName = applicationName(notification.Group);
    reminder.Title = notification.Title;
    reminder.Body = notification.Body;
    reminder.ApplicationIcon = IconUri(notification.SmallIcon);
    reminder.ImagePath = IconUri(notification.LargeIcon);
    // A trial round trip: what the store's own reader would refuse is turned down here, before
    // anything is written.
    if (!ReminderStore::Read(ReminderStore::Write(reminder))) {
        return answered({false, "its texts are not plain text"});
    }
    Job job{Task::Schedule, std::move(reminder), {}};
    // The future must be taken before the job, with its promise, is moved into the queue.
    std::future<ScheduleResult> result = job.Result.get_future();
    post(std::move(job));
    return result;
}

// Runs on the worker. Only a missing bus or notification server makes it fail; trouble with the
// store or the timer still answers success, since the running game can show the reminder itself.
ScheduleResult DesktopNotifications::schedule(const ReminderStore::Reminder& reminder) {
    std::lock_guard lock(busMutex);
    std::string problem;
    if (!connected(problem) || !bus->NotificationServerAnswers(problem)) {
        return {false, problem};
    }
    // Kept on disk and given a timer, so that it comes also when the game has ended by then.
    std::string timerProblem;
    if (!store) {
        timerProblem = "no data directory to keep it in";
    } else if (const auto replaced = store->Replace(reminder); !replaced) {
        timerProblem = "it could not be written to " + store->Folder().string();
    } else {
        // The earlier reminders go with their timers; a run that waits shows the new one instead.
        for (const std::string& id : *replaced) {
            bus->StopTimer(UNIT_PREFIX + id);
        }
        std::vector<std::string> environment;
        // The process that shows the reminder later is given this bus address, so that it reaches
        // the same session.
        if (!bus->Address().empty()) {
            environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->Address());
        }
        SessionBus::Timer timer;
        timer.UnitName = UNIT_PREFIX + reminder.Id;
        timer.Description = reminder.ApplicationName + " reminder";
        timer.DueUnixSeconds = reminder.DueUnixSeconds;
        timer.Command = options.ShowCommand;
        timer.Environment = environment;
        if (options.ShowCommand.empty()) {
            timerProblem = "no command to show it";
        } else if (!bus->StartTimer(timer, timerProblem) && !options.WaitCommand.empty()) {
            // When no timer can be had, a process that waits takes its place. One already waiting
            // is enough, and either way the problem is settled and no warning follows.
            if (store->HasWaitingRun() || StartDetached(options.WaitCommand, environment)) {
                timerProblem.clear();
            } else {
                timerProblem += ", and the program could not be started to wait for it";
            }
        }
    }
    if (!timerProblem.empty() && !timerWarningGiven) {
        timerWarningGiven = true;
        Log::Warning("DesktopNotifications.Schedule - a reminder still waiting when the game ends will not "
                     "be shown : " +
                     timerProblem);
    }
    if (store) {
        store->ForgetShownBefore(reminder.DueUnixSeconds - 24 * 3600);
    }
    {
        // Set last, and replaces any earlier reminder in memory, so one at most is waiting here.
        // This lock is taken while busMutex is held.
        std::lock_guard queueLock(queueMutex);
        due = reminder;
    }
    return {true, {}};
}

void DesktopNotifications::CancelAll() {
    post({Task::Cancel, {}, {}});
}

void DesktopNotifications::cancel() {
    std::vector<std::string> waiting;
    std::vector<std::uint32_t> shown;
    std::lock_guard lock(busMutex);
    if (store) {
        shown = store->ShownIds();
        waiting = store->RemoveAll();
    }
    shown.insert(shown.end(), shownHere.begin(), shownHere.end());
    shownHere.clear();
    // A reminder shown by this object is both in the store and in shownHere. Sorting brings equal
    // ids together, which unique needs: 7, 3, 7 becomes 3, 7, and each is closed once.
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    std::string problem;
    // With nothing to withdraw, the test ends before connected() and no bus connection is opened.
    if ((waiting.empty() && shown.empty()) || !connected(problem)) {
        return;
    }
    for (const std::string& id : waiting) {
        bus->StopTimer(UNIT_PREFIX + id);
    }
    for (std::uint32_t id : shown) {
        bus->CloseNotification(id);
    }
}

// Works directly on the caller's thread, without the queue. A reminder due exactly now counts as
// due, and the answer counts only those this call itself showed.
int DesktopNotifications::ShowDue(std::int64_t nowUnixSeconds) {
    if (!store) {
        return 0;
    }
    int shown = 0;
    for (const ReminderStore::Reminder& reminder : store->Pending()) {
        if (reminder.DueUnixSeconds <= nowUnixSeconds && show(reminder)) {
            ++shown;
        }
    }
    return shown;
}

bool DesktopNotifications::show(const ReminderStore::Reminder& reminder) {
    // Claimed before the bus is touched: the game and a timer's run may both get here for one
    // reminder, and only the one whose claim succeeds goes on.
    if (store && !store->Claim(reminder.Id)) {
        return false; // cancelled, replaced, or shown by the timer's run
    }
    std::lock_guard lock(busMutex);
    std::string problem;
    std::optional<std::uint32_t> serverId;
    if (connected(problem)) {
        serverId = bus->Notify({reminder.ApplicationName, ownIcon(reminder.ApplicationIcon), reminder.Title,
                                reminder.Body, ownIcon(reminder.ImagePath)},
                               problem);
    }
    if (!serverId) {
        // The claim has been used up, so the reminder is dropped rather than left behind half
        // handled; it is not tried again here.
        if (store) {
            store->Drop(reminder.Id);
        }
        Log::Warning("DesktopNotifications.Show - reminder not shown : " + problem);
        return false;
    }
    // Remembered so that a later cancel can close the notification even when there is no store.
    shownHere.push_back(*serverId);
    if (store) {
        store->MarkShown(reminder.Id, *serverId);
        bus->StopTimer(UNIT_PREFIX + reminder.Id);
    }
    Log::Info("DesktopNotifications.Show - reminder shown : " + reminder.Title);
    return true;
}

// Each round looks at jobs first, then the stop flag, then the due reminder. The lock is released
// around bus and disk work so that callers can go on queueing.
void DesktopNotifications::worker() {
    // A clock put far ahead or back is looked at again at least this often.
    constexpr auto LONGEST_SLEEP = std::chrono::hours(1);
    std::unique_lock lock(queueMutex);
    while (true) {
        if (!jobs.empty()) {
            Job job = std::move(jobs.front());
            jobs.pop_front();
            if (job.What == Task::Cancel) {
                due.reset(); // also one a schedule asked for before the cancel has just set
            }
            lock.unlock();
            if (job.What == Task::Schedule) {
                job.Result.set_value(schedule(job.Reminder));
            } else {
                cancel();
            }
            lock.lock();
            continue;
        }
        if (stopping) {
            break;
        }
        if (!due) {
            queueChanged.wait(lock);
            continue;
        }
        // Due times are within range (ReminderStore::MAX_DUE_UNIX_SECONDS): no overflow here.
        const auto dueAt = std::chrono::system_clock::time_point(std::chrono::seconds(due->DueUnixSeconds));
        const auto now = std::chrono::system_clock::now();
        if (now < dueAt) {
            // At 10:00 with a reminder due at 15:30 it wakes at 11:00 and looks again; one due at
            // 10:20 wakes it at 10:20. A new job or a stop wakes it earlier, and the next round
            // sorts out which it was.
            queueChanged.wait_until(lock, std::min(dueAt, now + LONGEST_SLEEP));
            continue;
        }
        ReminderStore::Reminder reminder = std::move(*due);
        // Moving the value out leaves the optional set, so without the reset the next round would
        // take the reminder up again.
        due.reset();
        lock.unlock();
        show(reminder);
        lock.lock();
    }
}

} // namespace Platform
