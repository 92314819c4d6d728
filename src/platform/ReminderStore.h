#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The reminders that have been scheduled and not yet shown, kept as one small file each in a
// folder of the data directory, so that a later run of the program (started by a timer after the
// game has ended) can show them. Whoever shows a reminder first claims it by renaming its file, so
// two processes never show the same one. A shown reminder leaves its server id behind, so that a
// later "cancel all" can take it off the screen.
class ReminderStore {
public:
    struct Reminder {
        // Letters, digits and '-' only; also the name of its timer.
        std::string Id;
        std::int64_t DueUnixSeconds = 0;
        std::string ApplicationName;
        std::string Title;
        std::string Body;
        // File URIs, or empty.
        std::string ApplicationIcon;
        std::string ImagePath;
        bool operator==(const Reminder&) const = default;
    };

    // Everything lives under `folder`, created when first needed.
    explicit ReminderStore(std::filesystem::path folder) : folder(std::move(folder)) {}

    // False when the file could not be written.
    bool Add(const Reminder& reminder);
    // The reminders waiting to be shown, soonest first. Files that do not read are skipped.
    std::vector<Reminder> Pending() const;
    // Takes the reminder for this process to show; false when it is gone (shown or cancelled).
    bool Claim(const std::string& id);
    // Records the server's id of a claimed reminder that has been shown.
    void MarkShown(const std::string& id, std::uint32_t serverId);
    // Forgets a claimed reminder that could not be shown.
    void Drop(const std::string& id);
    // The server ids of shown reminders.
    std::vector<std::uint32_t> ShownIds() const;
    // Removes every reminder, waiting or shown; answers the ids of those that were still waiting.
    std::vector<std::string> RemoveAll();
    // Forgets reminders shown for a due time before `unixSeconds` (long gone from the screen).
    void ForgetShownBefore(std::int64_t unixSeconds);

    static bool IsId(const std::string& id);
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path file(const std::string& id, const char* extension) const;

    std::filesystem::path folder;
};

} // namespace Platform
