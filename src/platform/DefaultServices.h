#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

class SpdlogSink;

struct DefaultServicesOptions {
    // The --data-dir value; empty: the player's data directory.
    std::string DataDir;
    // False: no sound device is tried, plays are only recorded (for runs that never play).
    bool Audio = true;
    bool LogToStandardError = true;
    // True: reminders go to the desktop's notification server; false: they are only recorded
    // (and logged).
    bool DesktopNotifications = false;
    // The command that shows the due reminders kept in this data directory (absolute program path
    // first), or with `wait` the one that waits for them and shows each when due; empty, or no
    // function: reminders do not outlive the game.
    std::function<std::vector<std::string>(const std::filesystem::path& dataDirectory, bool wait)>
        ReminderCommand;
    // Information lines on standard error too, not only in the log file.
    bool Verbose = false;
};

// The program's real services, installed in Services while this object lives: the data
// directory, the SQLite preference store (a store in memory, with an error line, when the folder
// or the database cannot be used), the spdlog log, the system clock, the shared random source and
// the audio output (the sound device opened at the first sound), the local notifications. Destroying it
// flushes the log, closes the store and the sound device and returns Services to its fallbacks.
class DefaultServices {
public:
    explicit DefaultServices(const DefaultServicesOptions& options);
    ~DefaultServices();
    DefaultServices(const DefaultServices&) = delete;
    DefaultServices& operator=(const DefaultServices&) = delete;

    // nullopt when no data folder could be made (then nothing is kept between runs).
    const std::optional<std::filesystem::path>& DataDirectory() const { return dataDirectory; }
    // True when preferences are kept in the database, false when they live only in memory (also
    // when a read-only database was read).
    bool PersistentPreferences() const { return persistentPreferences; }

private:
    std::optional<std::filesystem::path> dataDirectory;
    std::unique_ptr<SpdlogSink> logSink;
    bool persistentPreferences = false;
};

// The one call the program makes at start; keep the result alive until the program ends.
[[nodiscard]] std::unique_ptr<DefaultServices> InstallDefaultServices(const DefaultServicesOptions& options);

} // namespace Platform
