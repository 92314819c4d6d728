/*
 * Shows reminders through the desktop's notification server, from a thread of its own and, so that
 * they can outlive the process, from a timer or a waiting program. Schedule stores a reminder,
 * starts its timer and queues it; the worker sleeps until the earliest is due and passes it to
 * show. Either side may come first, so a stored reminder is claimed before it is shown. queueMutex
 * guards the queue and the stop flag, busMutex the connection and the shown ids, and the two are
 * never held together.
 */
#include "platform/DesktopNotifications.h"

#include <algorithm>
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

bool isIconName(const std::string& name) {
    // The name becomes part of a file path, so dots and slashes are refused: card_1 passes,
    // ../card does not.
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
}

std::string fileUri(const std::filesystem::path& path) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string uri = "file://";
    // Going through unsigned char keeps the shifted value between 0 and 15 for bytes above 127. A
    // space, 0x20, becomes %20.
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

} // namespace

DesktopNotifications::DesktopNotifications(Options givenOptions) : options(std::move(givenOptions)) {
    if (options.DataDirectory) {
        store.emplace(*options.DataDirectory / REMINDER_FOLDER);
    }
}

DesktopNotifications::~DesktopNotifications() {
    {
        // The flag is set under the mutex so that the worker cannot miss it between testing it and
        // falling asleep. The join then waits for a reminder that is just being shown; those still
        // queued are not shown by this thread.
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

bool DesktopNotifications::connected(std::string& problem) {
    // The connection is tried once per object. A failure is remembered with its reason, and later
    // calls answer from that. Callers hold busMutex.
    if (!connectTried) {
        connectTried = true;
        bus = SessionBus::Connect(options.BusAddress, connectProblem);
    }
    problem = connectProblem;
    return bus != nullptr;
}

std::string DesktopNotifications::applicationName(const std::string& group) const {
    for (const NotificationChannel& channel : channels) {
        // A channel whose name is blank is passed over, so the name from the options is used
        // instead.
        if (channel.Id == group && !trimmed(channel.Name).empty()) {
            return trimmed(channel.Name);
        }
    }
    return options.ApplicationName;
}

std::string DesktopNotifications::IconUri(const std::string& name) const {
    if (!options.DataDirectory || !isIconName(name)) {
        return {};
    }
    const std::filesystem::path path = *options.DataDirectory / ICON_FOLDER / (name + ".png");
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    return fileUri(std::filesystem::absolute(path, error));
}

std::string DesktopNotifications::nextId(std::int64_t due) {
    // The process id separates programs sharing one store, and the counter separates reminders
    // with the same due time: due 1000, process 42 and counter 3 give 1000-42-3.
    return std::to_string(due) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
}

ScheduleResult DesktopNotifications::Schedule(const LocalNotification& notification) {
    ReminderStore::Reminder reminder;
    // A notification without a delivery time is due at once.
    reminder.DueUnixSeconds = notification.DeliveryTime.value_or(nowSeconds());
    reminder.Id = nextId(reminder.DueUnixSeconds);
    reminder.ApplicationName = applicationName(notification.Group);
    reminder.Title = notification.Title;
    reminder.Body = notification.Body;
    reminder.ApplicationIcon = IconUri(notification.SmallIcon);
    reminder.ImagePath = IconUri(notification.LargeIcon);

    std::string problem;
    {
        std::lock_guard lock(busMutex);
        // This comes before anything is stored or queued, so a refused reminder leaves nothing to
        // undo.
        if (!connected(problem) || !bus->NotificationServerAnswers(problem)) {
            return {false, problem};
        }
        // Kept on disk and given a timer, so that it comes also when the game has ended by then.
        std::string timerProblem;
        // From here on a problem no longer fails the call. The reminder is queued all the same and
        // can be shown while this process runs; only its survival beyond that is in doubt, which
        // the warning below reports once per object.
        if (!store) {
            timerProblem = "no data directory to keep it in";
        } else if (!store->Add(reminder)) {
            timerProblem = "it could not be written to " + store->Folder().string();
        } else if (options.ShowCommand.empty()) {
            timerProblem = "no command to show it";
        } else {
            std::vector<std::string> environment;
            // The command runs outside this process and needs the address to reach the same
            // session bus.
            if (!bus->Address().empty()) {
                environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus->Address());
            }
            SessionBus::Timer timer;
            timer.UnitName = UNIT_PREFIX + reminder.Id;
            timer.Description = reminder.ApplicationName + " reminder";
            timer.DueUnixSeconds = reminder.DueUnixSeconds;
            timer.Command = options.ShowCommand;
            timer.Environment = environment;
            // The waiting program is a second choice, started only when the timer could not be.
            // Its success clears the problem, so no warning follows.
            if (!bus->StartTimer(timer, timerProblem) && !options.WaitCommand.empty()) {
                if (StartDetached(options.WaitCommand, environment)) {
                    timerProblem.clear();
                } else {
                    timerProblem += ", and the program could not be started to wait for it";
                }
            }
        }
        if (!timerProblem.empty() && !timerWarningGiven) {
            timerWarningGiven = true;
            Log::Warning(
                "DesktopNotifications.Schedule - a reminder still waiting when the game ends will not "
                "be shown : " +
                timerProblem);
        }
        if (store) {
            store->ForgetShownBefore(reminder.DueUnixSeconds - 24 * 3600);
        }
    }
    {
        std::lock_guard lock(queueMutex);
        queue.push_back(reminder);
        // The thread starts with the first reminder, so an object that never schedules one has
        // none. It needs queueMutex first and therefore waits until this scope ends.
        if (!thread.joinable()) {
            thread = std::thread([this] { worker(); });
        }
    }
    // The worker may be asleep until a later due time, so it is woken to look for the earliest
    // again.
    queueChanged.notify_all();
    return {true, {}};
}

void DesktopNotifications::CancelAll() {
    {
        std::lock_guard lock(queueMutex);
        queue.clear();
    }
    queueChanged.notify_all();
    std::vector<std::string> waiting;
    std::vector<std::uint32_t> shown;
    std::lock_guard lock(busMutex);
    // Raised under busMutex, which show holds when it compares the number. A reminder the worker
    // has already claimed is thus either shown before this point, with its id in shownHere, or
    // finds the number changed and is dropped.
    ++cancelGeneration;
    if (store) {
        shown = store->ShownIds();
        waiting = store->RemoveAll();
    }
    shown.insert(shown.end(), shownHere.begin(), shownHere.end());
    shownHere.clear();
    // An id can be in both lists, as show records it in the store and in shownHere. Sorting is
    // needed because unique removes only neighbouring repeats: 7, 3, 7 becomes 3, 7.
    std::sort(shown.begin(), shown.end());
    shown.erase(std::unique(shown.begin(), shown.end()), shown.end());
    std::string problem;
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

int DesktopNotifications::ShowDue(std::int64_t nowUnixSeconds) {
    if (!store) {
        return 0;
    }
    int shown = 0;
    for (const ReminderStore::Reminder& reminder : store->Pending()) {
        // Only reminders that show really delivered are counted, so one claimed elsewhere in the
        // meantime is not.
        if (reminder.DueUnixSeconds <= nowUnixSeconds && show(reminder)) {
            ++shown;
        }
    }
    return shown;
}

bool DesktopNotifications::show(const ReminderStore::Reminder& reminder) {
    // Read before the claim, so that a cancellation during or after it is noticed by the
    // comparison below. Read afterwards, it could already hold the new number and the cancelled
    // reminder would appear.
    const std::uint64_t generation = cancelGeneration.load();
    if (store && !store->Claim(reminder.Id)) {
        return false; // cancelled, or shown by the timer's run
    }
    std::lock_guard lock(busMutex);
    if (generation != cancelGeneration.load()) {
        // Cancelled while it was being taken.
        if (store) {
            store->Drop(reminder.Id);
        }
        return false;
    }
    std::string problem;
    std::optional<std::uint32_t> serverId;
    if (connected(problem)) {
        serverId = bus->Notify({reminder.ApplicationName, reminder.ApplicationIcon, reminder.Title,
                                reminder.Body, reminder.ImagePath},
                               problem);
    }
    // There is no second try: a reminder that could not be delivered is dropped with a warning.
    if (!serverId) {
        if (store) {
            store->Drop(reminder.Id);
        }
        Log::Warning("DesktopNotifications.Show - reminder not shown : " + problem);
        return false;
    }
    // The id is kept so that CancelAll can close the notification, even when there is no store.
    shownHere.push_back(*serverId);
    if (store) {
        store->MarkShown(reminder.Id, *serverId);
        bus->StopTimer(UNIT_PREFIX + reminder.Id);
    }
    Log::Info("DesktopNotifications.Show - reminder shown : " + reminder.Title);
    return true;
}

void DesktopNotifications::worker() {
    std::unique_lock lock(queueMutex);
    while (!stopping) {
        if (queue.empty()) {
            // The wait releases the mutex while asleep. Going back to the top afterwards tests
            // stopping and the queue anew, which also covers wake-ups without cause.
            queueChanged.wait(lock);
            continue;
        }
        auto soonest = std::min_element(queue.begin(), queue.end(), [](const auto& a, const auto& b) {
            return a.DueUnixSeconds < b.DueUnixSeconds;
        });
        const auto due = std::chrono::system_clock::time_point(std::chrono::seconds(soonest->DueUnixSeconds));
        if (std::chrono::system_clock::now() < due) {
            // The queue may have changed during the wait, so soonest is not used again and the
            // search starts over.
            queueChanged.wait_until(lock, due);
            continue;
        }
        // The reminder is copied because the erase ends the life of the queued one. The lock is
        // released around show, which can take time on the bus, so that Schedule and CancelAll can
        // reach the queue meanwhile.
        ReminderStore::Reminder reminder = *soonest;
        queue.erase(soonest);
        lock.unlock();
        show(reminder);
        lock.lock();
    }
}

} // namespace Platform
