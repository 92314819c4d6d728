/*
 * Gives a test a D-Bus session to itself and plays the services that a program under test would
 * call there. A test starts PrivateBus, checks that Address() is not empty and hands it both to
 * FakeDesktop and to the code it tests. FakeDesktop connects as an ordinary client, claims the
 * services' names and answers on its own thread, keeping each call as text from DumpMessage for
 * the test's thread to look up. SilentBus is used instead of PrivateBus when the test wants a
 * connection that gets no answer. The destructors join the threads before they release what those
 * threads use.
 */
#pragma once

// A private session bus of the test's own (a dbus-daemon with no service files, so nothing real is
// ever started on it) and a fake desktop on it: a notification server and, if asked, a user
// service manager that only records the timers it is given.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. PrivateBus passes it on so that the daemon
// inherits the test's environment.
extern char** environ;

namespace PlatformTest {

// The first program of that name on the PATH, or empty.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // The last entry has no colon after it, so `end` is clamped to the length and the next start
    // lies one past it: "/a:/b" gives 0 to 2, then 3 to 5, then start 6 ends the loop. An empty
    // entry yields the bare name, looked up in the current folder.
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path candidate =
            std::filesystem::path(folders.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
        start = end + 1;
    }
    return {};
}

// Waits up to `seconds` for the condition, checking every 20 ms.
inline bool WaitFor(const std::function<bool()>& condition, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        // The condition is tested before the clock, so it gets one more chance after the last
        // sleep, and a condition that already holds succeeds even with zero seconds.
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

class PrivateBus {
public:
    // Starts the bus in `folder`; Address() is empty when no dbus-daemon could run.
    explicit PrivateBus(const std::filesystem::path& folder) {
        const std::string daemon = FindProgram("dbus-daemon");
        if (daemon.empty()) {
            return;
        }
        const std::filesystem::path socket = folder / "bus";
        const std::filesystem::path config = folder / "bus.conf";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the daemon reads it. The policy lets any client own any name, which FakeDesktop
        // needs to claim the desktop's names.
        std::ofstream(config)
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig><type>session</type><listen>unix:path="
            << socket.string()
            << "</listen><auth>EXTERNAL</auth>"
               "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
               "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";
        const std::string configArgument = "--config-file=" + config.string();
        // Without forking, the spawned process is the daemon itself, so `pid` is the right one to
        // signal and wait for later.
        std::vector<std::string> arguments = {daemon, configArgument, "--nofork", "--nopidfile"};
        std::vector<char*> argv;
        // The pointers reach into `arguments`, which must not change or go away before posix_spawn
        // has returned.
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        // Its complaints about this machine's limits are no concern of the tests.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawn(&pid, daemon.c_str(), &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0) {
            // posix_spawn reports failure by its return value and may leave `pid` unspecified, so
            // it is put back to "no child" for the destructor.
            pid = -1;
            return;
        }
        const std::string address = "unix:path=" + socket.string();
        // The socket file appears before the daemon listens on it: ready once a client gets its name.
        auto answers = [&] {
            sd_bus* probe = nullptr;
            const char* name = nullptr;
            const bool ok = sd_bus_new(&probe) >= 0 && sd_bus_set_address(probe, address.c_str()) >= 0 &&
                            sd_bus_set_bus_client(probe, 1) >= 0 && sd_bus_start(probe) >= 0 &&
                            sd_bus_get_unique_name(probe, &name) >= 0;
            // Runs whichever step failed, since a probe is made anew every 20 ms and each would
            // otherwise leak; a null probe is accepted too.
            sd_bus_flush_close_unref(probe);
            return ok;
        };
        // On a timeout the address stays empty but `pid` is kept, so the destructor still ends a
        // daemon that started and did not answer.
        if (WaitFor([&] { return std::filesystem::exists(socket) && answers(); }, 10.0)) {
            this->address = address;
        }
    }
    ~PrivateBus() {
        // The check matters: kill with -1 would signal every process this user may signal. Waiting
        // afterwards reaps the child, so the daemon is gone before the test removes its folder.
        if (pid > 0) {
            kill(pid, SIGTERM);
            int status = 0;
            waitpid(pid, &status, 0);
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& Address() const { return address; }

private:
    pid_t pid = -1;
    std::string address;
};

// A bus that lets a client connect and then never says a word: a socket at `path` that takes
// every connection and holds it, unread, until it goes away.
class SilentBus {
public:
    explicit SilentBus(const std::filesystem::path& path) {
        sockaddr_un where{};
        where.sun_family = AF_UNIX;
        const std::string text = path.string();
        // One byte must remain for the terminating zero, which comes from the zeroed structure
        // because copy() writes none. With Linux's 108-byte field, the longest path is 107 bytes.
        if (text.size() >= sizeof where.sun_path) {
            return;
        }
        text.copy(where.sun_path, text.size());
        listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 ||
            listen(listener, 64) != 0) {
            return;
        }
        // Set only once the socket listens and before the thread starts, then left alone, so
        // Address() needs no lock.
        address = "unix:path=" + text;
        thread = std::thread([this] {
            while (!stop) {
                // The 20 ms limit is what lets the loop notice `stop`; with an endless poll the
                // destructor's join would hang when no client comes.
                pollfd ready{listener, POLLIN, 0};
                if (poll(&ready, 1, 20) > 0) {
                    const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                    std::lock_guard lock(mutex);
                    if (client >= 0) {
                        // Closing the connection would tell the client that the bus is gone, where
                        // the silence is what is wanted.
                        held.push_back(client);
                    }
                }
            }
        });
    }
    ~SilentBus() {
        // Stop and join come first: after that no other thread touches `held`, so it is read
        // without the lock, and the listener is not closed under a running poll.
        stop = true;
        if (thread.joinable()) {
            thread.join();
        }
        for (int client : held) {
            close(client);
        }
        if (listener >= 0) {
            close(listener);
        }
    }
    SilentBus(const SilentBus&) = delete;
    SilentBus& operator=(const SilentBus&) = delete;

    // Empty when the socket could not be made.
    const std::string& Address() const { return address; }
    std::size_t Connections() const {
        std::lock_guard lock(mutex);
        return held.size();
    }

private:
    int listener = -1;
    std::string address;
    std::atomic<bool> stop{false};
    std::thread thread;
    mutable std::mutex mutex;
    std::vector<int> held;
};

// The whole message as text, e.g. `"a" 1 [("b" <"c">)]`, so that a test can look for parts of it.
inline std::string DumpMessage(sd_bus_message* m) {
    std::string out;
    char type = 0;
    const char* contents = nullptr;
    // The peek gives 0 at the end of the current container, which is how a nested call knows to
    // return to the one that entered it. An empty array therefore comes out as "[]".
    while (sd_bus_message_peek_type(m, &type, &contents) > 0) {
        if (!out.empty() && out.back() != '[' && out.back() != '(' && out.back() != '<' &&
            out.back() != '{') {
            out += ' ';
        }
        if (type == SD_BUS_TYPE_ARRAY || type == SD_BUS_TYPE_STRUCT || type == SD_BUS_TYPE_VARIANT ||
            type == SD_BUS_TYPE_DICT_ENTRY) {
            const char* open = type == 'a' ? "[" : type == 'v' ? "<" : type == 'e' ? "{" : "(";
            const char* close = type == 'a' ? "]" : type == 'v' ? ">" : type == 'e' ? "}" : ")";
            // `contents` is the container's inner signature as the peek found it, so the walk
            // needs no knowledge of the message's layout in advance.
            if (sd_bus_message_enter_container(m, type, contents) < 0) {
                break;
            }
            out += open;
            out += DumpMessage(m);
            out += close;
            sd_bus_message_exit_container(m);
            continue;
        }
        // sd-bus writes as many bytes as the type takes, so each member has the matching width; a
        // boolean is written as an int. A string is only a pointer into the message and is copied
        // into the text at once.
        union {
            const char* s;
            int b;
            std::uint8_t y;
            std::int16_t n;
            std::uint16_t q;
            std::int32_t i;
            std::uint32_t u;
            std::int64_t x;
            std::uint64_t t;
            double d;
        } value{};
        if (sd_bus_message_read_basic(m, type, &value) < 0) {
            break;
        }
        switch (type) {
        case 's':
        case 'o':
        case 'g':
            out += std::string("\"") + value.s + "\"";
            break;
        case 'b':
            out += value.b ? "true" : "false";
            break;
        case 'i':
            out += std::to_string(value.i);
            break;
        case 'u':
            out += std::to_string(value.u);
            break;
        case 'x':
            out += std::to_string(value.x);
            break;
        case 't':
            out += std::to_string(value.t);
            break;
        default:
            // Bytes, 16-bit numbers, doubles and the rest are read to get past them, but their
            // value is not shown: a hint "urgency" holding a byte appears as {"urgency" <?>}.
            out += "?";
        }
    }
    return out;
}

// The fake desktop, served from its own thread until it goes away.
class FakeDesktop {
public:
    struct Call {
        std::string Member;
        // The arguments as DumpMessage writes them.
        std::string Arguments;
        std::chrono::system_clock::time_point At;
    };

    // The object is registered before its name is claimed, so no caller can find the name without
    // its methods. Only this thread uses the connection until the new one starts; from then on it
    // belongs to that thread until the destructor has joined it.
    FakeDesktop(const std::string& address, bool notificationServer, bool serviceManager) {
        if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, address.c_str()) < 0 ||
            sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
            return;
        }
        bool ok = true;
        if (notificationServer) {
            // `this` comes back to record() as `self`, so the object must stay where it is. With
            // flags 0 the request fails instead of queueing when the name already has an owner,
            // and Ready() then stays false.
            ok = sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/Notifications",
                                          "org.freedesktop.Notifications", NOTIFICATIONS_VTABLE, this) >= 0 &&
                 sd_bus_request_name(bus, "org.freedesktop.Notifications", 0) >= 0;
        }
        if (ok && serviceManager) {
            ok = sd_bus_add_object_vtable(bus, nullptr, "/org/freedesktop/systemd1",
                                          "org.freedesktop.systemd1.Manager", MANAGER_VTABLE, this) >= 0 &&
                 sd_bus_request_name(bus, "org.freedesktop.systemd1", 0) >= 0;
        }
        ready = ok;
        thread = std::thread([this] {
            while (!stop) {
                // A positive result means that there may be more to do at once, so the loop waits
                // only on 0, for at most 50,000 microseconds (50 ms), which also bounds the
                // destructor's delay. An error ends the thread, but the calls recorded so far can
                // still be read.
                int r = sd_bus_process(bus, nullptr);
                if (r == 0) {
                    sd_bus_wait(bus, 50'000);
                } else if (r < 0) {
                    break;
                }
            }
        });
    }
    ~FakeDesktop() {
        stop = true;
        if (thread.joinable()) {
            thread.join();
        }
        sd_bus_flush_close_unref(bus);
    }
    FakeDesktop(const FakeDesktop&) = delete;
    FakeDesktop& operator=(const FakeDesktop&) = delete;

    bool Ready() const { return ready; }
    // Hands out copies in order of arrival, so the caller can go through them while further calls
    // come in.
    std::vector<Call> Calls(const std::string& member) const {
        std::lock_guard lock(mutex);
        std::vector<Call> found;
        for (const Call& call : calls) {
            if (call.Member == member) {
                found.push_back(call);
            }
        }
        return found;
    }
    std::size_t Count(const std::string& member) const { return Calls(member).size(); }

private:
    // Handles every method of both tables, on the desktop's thread. The call is stored before the
    // reply is sent, so a client that has its reply can count on finding the call in Calls().
    static int record(sd_bus_message* m, void* self, sd_bus_error*) {
        auto* desktop = static_cast<FakeDesktop*>(self);
        const std::string member = sd_bus_message_get_member(m);
        Call call{member, DumpMessage(m), std::chrono::system_clock::now()};
        std::uint32_t id = 0;
        {
            std::lock_guard lock(desktop->mutex);
            desktop->calls.push_back(call);
            // Each Notify gets a fresh id from 1 upwards, even when it asks to replace an earlier
            // one: Notify, CloseNotification, Notify gives 1 and 2.
            id = member == "Notify" ? ++desktop->lastId : 0;
        }
        if (member == "Notify") {
            return sd_bus_reply_method_return(m, "u", id);
        }
        if (member == "GetServerInformation") {
            return sd_bus_reply_method_return(m, "ssss", "fake", "tests", "1", "1.2");
        }
        if (member == "StartTransientUnit" || member == "StopUnit") {
            // The job path is fixed and no signal follows, so a caller learns that the request was
            // accepted but never that a job finished.
            return sd_bus_reply_method_return(m, "o", "/org/freedesktop/systemd1/job/1");
        }
        return sd_bus_reply_method_return(m, "");
    }

    // sd-bus keeps a pointer to the table, hence the static storage. It also checks the arguments
    // against these signatures, so a call of another shape gets an error and is not recorded.
    static inline const sd_bus_vtable NOTIFICATIONS_VTABLE[] = {
        SD_BUS_VTABLE_START(0), SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", record, 0),
        SD_BUS_METHOD("CloseNotification", "u", "", record, 0),
        SD_BUS_METHOD("GetServerInformation", "", "ssss", record, 0), SD_BUS_VTABLE_END};
    static inline const sd_bus_vtable MANAGER_VTABLE[] = {
        SD_BUS_VTABLE_START(0), SD_BUS_METHOD("StartTransientUnit", "ssa(sv)a(sa(sv))", "o", record, 0),
        SD_BUS_METHOD("StopUnit", "ss", "o", record, 0), SD_BUS_VTABLE_END};

    sd_bus* bus = nullptr;
    bool ready = false;
    std::atomic<bool> stop{false};
    std::thread thread;
    // Guards `calls` and `lastId`, written on the desktop's thread while tests read the calls from
    // theirs.
    mutable std::mutex mutex;
    std::vector<Call> calls;
    std::uint32_t lastId = 0;
};

} // namespace PlatformTest
