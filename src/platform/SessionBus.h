#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sd_bus;

namespace Platform {

// The few calls the game makes on the desktop's session bus: the notification server's Notify and
// CloseNotification, and the user's service manager's transient timers. Connecting waits at most
// CONNECT_TIMEOUT, every call at most CALL_TIMEOUT_SECONDS; failures come back as a short problem
// text, never as an exception. Not thread-safe: one caller at a time. Each of these waits, so the
// game's own thread never calls them.
class SessionBus {
public:
    static constexpr std::uint64_t CALL_TIMEOUT_SECONDS = 3;
    static constexpr std::chrono::milliseconds CONNECT_TIMEOUT{2000};
    // Given to libraries in place of a bus that does not answer: no transport has that name, so
    // every D-Bus library gives up on it at once.
    static constexpr const char* UNUSABLE_ADDRESS = "unusable:";
    static constexpr const char* NOTIFICATIONS = "org.freedesktop.Notifications";
    static constexpr const char* SERVICE_MANAGER = "org.freedesktop.systemd1";

    struct Notification {
        std::string ApplicationName;
        // A file URI, or empty.
        std::string ApplicationIcon;
        std::string Summary;
        std::string Body;
        // A file URI for the picture shown in the notification, or empty.
        std::string ImagePath;
    };

    // A timer of the user's service manager that runs a program once at a wall-clock time.
    struct Timer {
        // The timer unit's name without ".timer" (letters, digits, '-' and '_' only).
        std::string UnitName;
        std::string Description;
        std::int64_t DueUnixSeconds = 0;
        // Absolute program path first, then its arguments; run without a shell and without
        // expanding anything in them.
        std::vector<std::string> Command;
        // "NAME=value" entries added to the program's environment.
        std::vector<std::string> Environment;
    };

    // `address` empty: the session bus of this process's environment. nullptr, with the problem
    // set, when no bus can be reached or it has not let us in within `timeout`.
    static std::unique_ptr<SessionBus> Connect(const std::string& address, std::string& problem,
                                               std::chrono::milliseconds timeout = CONNECT_TIMEOUT);

    // The address of the user session's bus: the socket "bus" in the runtime folder, or in
    // /run/user/ID when the folder is not given.
    static std::string UserBusAddress(const char* runtimeFolder, unsigned userId);
    // DBUS_SESSION_BUS_ADDRESS, or else the user session's bus.
    static std::string EnvironmentAddress();
    // Libraries that open the session bus by themselves (the video system's input method and
    // screen saver calls) wait on it without limit. Sets DBUS_SESSION_BUS_ADDRESS to this
    // environment's bus when it lets a client in within `timeout`, and to UNUSABLE_ADDRESS when it
    // does not. Changes the environment: call before other threads read it.
    static void ShowLibrariesOnlyAWorkingBus(std::chrono::milliseconds timeout);
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // The address to give a program that should reach this same bus (empty when unknown).
    const std::string& Address() const { return address; }

    bool NameHasOwner(const std::string& name);
    // True when a notification server answers (starting one the bus knows how to start).
    bool NotificationServerAnswers(std::string& problem);
    // The server's id of the shown notification, or none with the problem set.
    std::optional<std::uint32_t> Notify(const Notification& notification, std::string& problem);
    bool CloseNotification(std::uint32_t id);
    bool StartTimer(const Timer& timer, std::string& problem);
    // Stops and forgets the timer (a timer that no longer exists is no problem).
    void StopTimer(const std::string& unitName);

    // "2026-12-24 00:09:00 UTC": a calendar time the service manager reads the same in every zone.
    static std::string CalendarTime(std::int64_t unixSeconds);
    static bool IsUnitName(const std::string& name);

private:
    SessionBus(sd_bus* bus, std::string address) : bus(bus), address(std::move(address)) {}

    sd_bus* bus;
    std::string address;
};

} // namespace Platform
