/*
 * Talks to the desktop's notification server and to the user's service manager through sd-bus,
 * waiting for each reply. Connect is the way to get an object: it drives a new connection until
 * the bus has accepted it, then hands over ownership. The calls that build a message by hand carry
 * one result `r` through their steps: once it is negative the later steps are skipped, the message
 * is not sent, and the code becomes the problem text. Containers must be closed in the reverse
 * order of opening, and the fields appended in the order of the method's signature, or the call
 * fails.
 */
#include "platform/SessionBus.h"

#include <systemd/sd-bus.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace Platform {
namespace {

constexpr const char* MANAGER_PATH = "/org/freedesktop/systemd1";
constexpr const char* MANAGER_INTERFACE = "org.freedesktop.systemd1.Manager";
// The notification server uses the same text as bus name and as interface name, so NOTIFICATIONS
// serves for both and the path alone is added here.
constexpr const char* NOTIFICATIONS_PATH = "/org/freedesktop/Notifications";

// Frees what sd-bus hands out when the scope ends.
struct Message {
    // Starts as null so that a scope left before sd-bus fills it still ends well: unref accepts
    // null. Keep instances as local variables, since a copy would release the same reference
    // twice.
    sd_bus_message* m = nullptr;
    ~Message() { sd_bus_message_unref(m); }
};
struct Error {
    sd_bus_error e{nullptr, nullptr, 0};
    ~Error() { sd_bus_error_free(&e); }
    // An error reply from the other side fills `e`, and its message says most. A step that fails
    // while the message is being built leaves `e` empty, so the text then comes from the code: -22
    // gives strerror(22), "Invalid argument".
    std::string Text(int code) const {
        if (e.message != nullptr) {
            return e.message;
        }
        if (e.name != nullptr) {
            return e.name;
        }
        return std::strerror(code < 0 ? -code : code);
    }
};

// Appends the key and a string variant as one "{sv}" (or "(sv)") entry.
int appendStringEntry(sd_bus_message* m, char entry, const char* key, const std::string& value) {
    // The contents are the same for both kinds of entry; `entry` is 'e' inside a dictionary such
    // as Notify's hints and 'r' inside an array of structs such as unit properties.
    const char* contents = "sv";
    int r = sd_bus_message_open_container(m, entry, contents);
    if (r >= 0) {
        // The variant takes two arguments, its own signature "s" and then the value. If this fails
        // the container stays open, which does no harm because the callers give up the message on
        // a negative result.
        r = sd_bus_message_append(m, "sv", key, "s", value.c_str());
    }
    return r < 0 ? r : sd_bus_message_close_container(m);
}

// Opens a "(sv)" entry with the key and a variant of that signature, left open for its value
// (closed by two closes: the variant, then the entry).
int openVariantEntry(sd_bus_message* m, const char* key, const char* signature) {
    int r = sd_bus_message_open_container(m, 'r', "sv");
    if (r >= 0) {
        r = sd_bus_message_append_basic(m, 's', key);
    }
    return r < 0 ? r : sd_bus_message_open_container(m, 'v', signature);
}

// Writes a whole "as" value where the open container expects one. An empty list still gives a
// valid empty array, and after a failure the loop runs on without writing.
int appendStrings(sd_bus_message* m, const std::vector<std::string>& values) {
    int r = sd_bus_message_open_container(m, 'a', "s");
    for (const std::string& value : values) {
        if (r >= 0) {
            r = sd_bus_message_append_basic(m, 's', value.c_str());
        }
    }
    return r < 0 ? r : sd_bus_message_close_container(m);
}

// The timer unit's own settings: one calendar trigger, fired within a second, gone once elapsed.
int appendTimerProperties(sd_bus_message* m, const SessionBus::Timer& timer) {
    int r = sd_bus_message_open_container(m, 'a', "(sv)");
    if (r >= 0) {
        r = appendStringEntry(m, 'r', "Description", timer.Description);
    }
    if (r >= 0) {
        // The 1 is the number of array elements, followed by one pair, for example "OnCalendar"
        // and "2026-12-24 00:09:00 UTC". The temporary text lives until the call returns, by which
        // time sd-bus has copied it.
        r = sd_bus_message_append(m, "(sv)", "TimersCalendar", "a(ss)", 1, "OnCalendar",
                                  SessionBus::CalendarTime(timer.DueUnixSeconds).c_str());
    }
    if (r >= 0) {
        // Microseconds, so one second. The cast matters: "t" reads 64 bits from the variable
        // arguments, and a plain int literal would be passed with fewer.
        r = sd_bus_message_append(m, "(sv)", "AccuracyUSec", "t", static_cast<std::uint64_t>(1000000));
    }
    if (r >= 0) {
        r = sd_bus_message_append(m, "(sv)", "RemainAfterElapse", "b", 0);
    }
    return r < 0 ? r : sd_bus_message_close_container(m);
}

// The service the timer starts: the command as an argument vector with environment expansion off,
// so that nothing in a path can change what runs.
int appendServiceUnit(sd_bus_message* m, const SessionBus::Timer& timer) {
    // The timer's properties name no unit to start, and a timer then starts the service of its own
    // name. The two names must therefore differ in their suffix alone.
    const std::string serviceName = timer.UnitName + ".service";
    int r = sd_bus_message_open_container(m, 'r', "sa(sv)");
    if (r >= 0) {
        r = sd_bus_message_append_basic(m, 's', serviceName.c_str());
    }
    if (r >= 0) {
        r = sd_bus_message_open_container(m, 'a', "(sv)");
    }
    if (r >= 0) {
        r = appendStringEntry(m, 'r', "Description", timer.Description);
    }
    if (r >= 0) {
        // Lets the manager unload the service even after it failed; by default a failed unit stays
        // loaded and keeps its name in use.
        r = appendStringEntry(m, 'r', "CollectMode", "inactive-or-failed");
    }
    if (r >= 0 && !timer.Environment.empty()) {
        r = openVariantEntry(m, "Environment", "as");
        if (r >= 0) {
            r = appendStrings(m, timer.Environment);
        }
        // The first close ends the variant and the next one the "(sv)" entry, both left open by
        // openVariantEntry.
        if (r >= 0) {
            r = sd_bus_message_close_container(m);
        }
        if (r >= 0) {
            r = sd_bus_message_close_container(m);
        }
    }
    if (r >= 0) {
        // Each command is a struct of program path, argument vector and list of flags.
        r = openVariantEntry(m, "ExecStartEx", "a(sasas)");
    }
    if (r >= 0) {
        r = sd_bus_message_open_container(m, 'a', "(sasas)");
    }
    if (r >= 0) {
        r = sd_bus_message_open_container(m, 'r', "sasas");
    }
    if (r >= 0) {
        // Needs a non-empty command, which StartTimer has checked. The path is written twice, here
        // as the file to run and again as the first argument: "/opt/game --show" as two strings
        // gives "/opt/game", then ["/opt/game", "--show"].
        r = sd_bus_message_append_basic(m, 's', timer.Command.front().c_str());
    }
    if (r >= 0) {
        r = appendStrings(m, timer.Command);
    }
    if (r >= 0) {
        r = appendStrings(m, {"no-env-expand"});
    }
    // Six containers are open here. Five are closed in the loop, innermost first, and the
    // outermost by the return below; adding or removing a level above means changing this count.
    for (int i = 0; i < 5 && r >= 0; ++i) {
        r = sd_bus_message_close_container(m); // (sasas), a, v, (sv), a(sv)
    }
    return r < 0 ? r : sd_bus_message_close_container(m); // (sa(sv))
}

} // namespace

std::unique_ptr<SessionBus> SessionBus::Connect(const std::string& address, std::string& problem,
                                                std::chrono::milliseconds timeout) {
    const std::string used = address.empty() ? EnvironmentAddress() : address;
    sd_bus* bus = nullptr;
    int r = sd_bus_new(&bus);
    if (r >= 0) {
        r = sd_bus_set_address(bus, used.c_str());
    }
    if (r >= 0) {
        // Makes this a client of a message bus rather than of a single peer, so that the Hello is
        // sent as part of starting.
        r = sd_bus_set_bus_client(bus, 1);
    }
    if (r >= 0) {
        r = sd_bus_start(bus);
    }
    // sd_bus_start only begins; the bus lets us in (authentication, then its Hello) as it is
    // processed here, until the deadline: a bus that accepts and stays silent cannot hold us.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool late = false;
    while (r >= 0 && sd_bus_is_ready(bus) <= 0) {
        // Worked out anew in each round, so that a bus sending small pieces cannot stretch the
        // wait. With a timeout of 2000 ms and 500 ms gone, 1500000 microseconds are left.
        const auto left = std::chrono::duration_cast<std::chrono::microseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            late = true;
            break;
        }
        r = sd_bus_process(bus, nullptr);
        // A positive result means some work was done and more may be ready, so processing goes on
        // at once. Zero means nothing to do until the socket has something, and the wait is
        // bounded by the time left.
        if (r == 0) {
            r = sd_bus_wait(bus, static_cast<std::uint64_t>(left.count()));
        }
    }
    if (r >= 0 && !late) {
        // 3000000 microseconds, used for the calls that give no timeout of their own, which
        // includes those passing 0 to sd_bus_call.
        r = sd_bus_set_method_call_timeout(bus, CALL_TIMEOUT_SECONDS * 1000000u);
    }
    if (r < 0 || late) {
        // Accepts null, so a failed sd_bus_new ends here too. When `late` is set `r` holds no
        // error, hence the separate text.
        sd_bus_close_unref(bus);
        problem = late
                      ? "no session bus (it did not answer within " + std::to_string(timeout.count()) + " ms)"
                      : std::string("no session bus (") + std::strerror(-r) + ")";
        return nullptr;
    }
    // The constructor is private, which rules out make_unique. Keeping `used` rather than
    // `address` lets Address() name the bus even when the caller gave none.
    return std::unique_ptr<SessionBus>(new SessionBus(bus, used));
}

std::string SessionBus::UserBusAddress(const char* runtimeFolder, unsigned userId) {
    // An empty folder counts as not given: with user id 1000 the result is then
    // "unix:path=/run/user/1000/bus".
    const std::string folder = runtimeFolder != nullptr && *runtimeFolder != '\0'
                                   ? std::string(runtimeFolder)
                                   : "/run/user/" + std::to_string(userId);
    // Bytes other than these are written %XX in a bus address.
    std::string address = "unix:path=";
    for (const char c : folder + "/bus") {
        // Unsigned, because a negative char would be widened and print as more than two hex
        // digits.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
            c == '-' || c == '_' || c == '/' || c == '.' || c == '\\' || c == '*') {
            address += c;
        } else {
            // Room for '%', two digits and the terminating null. A space becomes "%20" and a comma
            // "%2C"; left as it is, a comma would end the path and begin another key of the
            // address.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
            address += escaped;
        }
    }
    return address;
}

std::string SessionBus::EnvironmentAddress() {
    const char* given = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (given != nullptr && *given != '\0') {
        return given;
    }
    return UserBusAddress(std::getenv("XDG_RUNTIME_DIR"), static_cast<unsigned>(::getuid()));
}

void SessionBus::ShowLibrariesOnlyAWorkingBus(std::chrono::milliseconds timeout) {
    // With no address at all, the D-Bus library would look for the user session's bus and, with
    // none, start a bus of its own (dbus-launch, a process that outlives the game): an address is
    // always set.
    const std::string address = EnvironmentAddress();
    std::string problem;
    // The connection is a probe: it closes at the end of this statement, and the problem text is
    // dropped.
    const bool works = Connect(address, problem, timeout) != nullptr;
    setenv("DBUS_SESSION_BUS_ADDRESS", works ? address.c_str() : UNUSABLE_ADDRESS, 1);
}

SessionBus::~SessionBus() {
    // Every message sent was a call that waited for its reply: nothing is left to flush.
    sd_bus_close_unref(bus);
}

bool SessionBus::NameHasOwner(const std::string& name) {
    Error error;
    Message reply;
    int r = sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", &error.e, &reply.m, "s", name.c_str());
    // sd-bus stores a boolean as an int, so a bool here would be overwritten past its end. A call
    // that fails counts as no owner.
    int owned = 0;
    return r >= 0 && sd_bus_message_read(reply.m, "b", &owned) >= 0 && owned != 0;
}

bool SessionBus::NotificationServerAnswers(std::string& problem) {
    Error error;
    Message reply;
    int r = sd_bus_call_method(bus, NOTIFICATIONS, NOTIFICATIONS_PATH, NOTIFICATIONS, "GetServerInformation",
                               &error.e, &reply.m, "");
    if (r < 0) {
        problem = "no notification server on the session bus (" + error.Text(r) + ")";
        return false;
    }
    return true;
}

std::optional<std::uint32_t> SessionBus::Notify(const Notification& notification, std::string& problem) {
    Message call;
    Message reply;
    Error error;
    int r = sd_bus_message_new_method_call(bus, &call.m, NOTIFICATIONS, NOTIFICATIONS_PATH, NOTIFICATIONS,
                                           "Notify");
    if (r >= 0) {
        // The 0u is the id of a notification to replace; zero asks for a new one.
        r = sd_bus_message_append(call.m, "susss", notification.ApplicationName.c_str(), 0u,
                                  notification.ApplicationIcon.c_str(), notification.Summary.c_str(),
                                  notification.Body.c_str());
    }
    if (r >= 0) {
        // An array of no elements: the notification offers no actions.
        r = sd_bus_message_append(call.m, "as", 0);
    }
    if (r >= 0) {
        r = sd_bus_message_open_container(call.m, 'a', "{sv}");
    }
    if (r >= 0 && !notification.ImagePath.empty()) {
        // The hints are a dictionary, hence 'e'. Without an image the array stays empty but is
        // still written, as the signature requires it.
        r = appendStringEntry(call.m, 'e', "image-path", notification.ImagePath);
    }
    if (r >= 0) {
        r = sd_bus_message_close_container(call.m);
    }
    if (r >= 0) {
        // The server's own default display time.
        r = sd_bus_message_append(call.m, "i", -1);
    }
    if (r >= 0) {
        r = sd_bus_call(bus, call.m, 0, &error.e, &reply.m);
    }
    std::uint32_t id = 0;
    if (r >= 0) {
        r = sd_bus_message_read(reply.m, "u", &id);
    }
    if (r < 0) {
        problem = "the notification server refused the reminder (" + error.Text(r) + ")";
        return std::nullopt;
    }
    return id;
}

bool SessionBus::CloseNotification(std::uint32_t id) {
    Error error;
    Message reply;
    // False covers both a call that got no reply and an error answered by the server.
    return sd_bus_call_method(bus, NOTIFICATIONS, NOTIFICATIONS_PATH, NOTIFICATIONS, "CloseNotification",
                              &error.e, &reply.m, "u", id) >= 0;
}

bool SessionBus::StartTimer(const Timer& timer, std::string& problem) {
    // Tested from left to right, so front() is not reached on an empty command or an empty path.
    // The message builder relies on these checks.
    if (!IsUnitName(timer.UnitName) || timer.Command.empty() || timer.Command.front().empty() ||
        timer.Command.front().front() != '/') {
        problem = "the timer's name or command is not usable";
        return false;
    }
    // Asked of the bus itself, so that a missing manager gets its own problem text. With the call
    // below, this method can wait for two call timeouts.
    if (!NameHasOwner(SERVICE_MANAGER)) {
        problem = "no user service manager on the session bus";
        return false;
    }
    const std::string timerName = timer.UnitName + ".timer";
    Message call;
    Message reply;
    Error error;
    int r = sd_bus_message_new_method_call(bus, &call.m, SERVICE_MANAGER, MANAGER_PATH, MANAGER_INTERFACE,
                                           "StartTransientUnit");
    if (r >= 0) {
        // With "fail" the manager refuses the job rather than replace a conflicting one already
        // queued.
        r = sd_bus_message_append(call.m, "ss", timerName.c_str(), "fail");
    }
    if (r >= 0) {
        r = appendTimerProperties(call.m, timer);
    }
    if (r >= 0) {
        // The service travels as an auxiliary unit of the same call, so the timer is not created
        // without the service it starts.
        r = sd_bus_message_open_container(call.m, 'a', "(sa(sv))");
    }
    if (r >= 0) {
        r = appendServiceUnit(call.m, timer);
    }
    if (r >= 0) {
        r = sd_bus_message_close_container(call.m);
    }
    if (r >= 0) {
        r = sd_bus_call(bus, call.m, 0, &error.e, &reply.m);
    }
    if (r < 0) {
        problem = "the user service manager refused the timer (" + error.Text(r) + ")";
        return false;
    }
    return true;
}

void SessionBus::StopTimer(const std::string& unitName) {
    if (!IsUnitName(unitName) || !NameHasOwner(SERVICE_MANAGER)) {
        return;
    }
    // Names the timer and not the service, so a program the timer has already started keeps
    // running.
    const std::string timerName = unitName + ".timer";
    Error error;
    Message reply;
    sd_bus_call_method(bus, SERVICE_MANAGER, MANAGER_PATH, MANAGER_INTERFACE, "StopUnit", &error.e, &reply.m,
                       "ss", timerName.c_str(), "replace");
}

std::string SessionBus::CalendarTime(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    // The usual form takes 23 characters and the null: 0 gives "1970-01-01 00:00:00 UTC". A time
    // that cannot be converted or does not fit gives an empty text.
    char text[40];
    if (gmtime_r(&time, &utc) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc) == 0) {
        return "";
    }
    return text;
}

bool SessionBus::IsUnitName(const std::string& name) {
    // The limit leaves room for the suffixes ".timer" and ".service" added later. Dots are refused
    // below, so a name that already has a suffix does not pass.
    if (name.empty() || name.size() > 200) {
        return false;
    }
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter && c != '-' && c != '_') {
            return false;
        }
    }
    return true;
}

} // namespace Platform
