#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

// The reminders that have been scheduled and not yet shown, kept as one small file each in a
// folder of the data directory, so that a later run of the program (started by a timer after the
// game has ended) can show them. Whoever shows a reminder first claims it by renaming its file, so
// two processes never show the same one. A shown reminder leaves its server id behind, so that a
// later "cancel all" can take it off the screen. Anything in the folder that is not a regular file
// of the program's own form is passed over.
class ReminderStore {
public:
    struct Reminder {
        // Letters, digits and '-' only; also the name of its timer.
        std::string Id;
        // Within [0, MAX_DUE_UNIX_SECONDS].
        std::int64_t DueUnixSeconds = 0;
        // Plain texts (IsPlainText).
        std::string ApplicationName;
        std::string Title;
        std::string Body;
        // File URIs, or empty.
        std::string ApplicationIcon;
        std::string ImagePath;
        bool operator==(const Reminder&) const = default;
    };

    // 2106-02-07: far beyond any reminder, and near enough that every clock's arithmetic on it
    // stays in range (nanoseconds of 64 bits reach 2262).
    static constexpr std::int64_t MAX_DUE_UNIX_SECONDS = 0xFFFFFFFFll;
    static constexpr std::size_t MAX_TEXT_BYTES = 512;
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

    // Held by the run of the program that waits for the reminders and shows each when due, so that
    // a data directory has one such run at most. Released when destroyed.
    class WaitingRun {
    public:
        explicit WaitingRun(int fd) : fd(fd) {}
        ~WaitingRun();
        WaitingRun(WaitingRun&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
        WaitingRun& operator=(WaitingRun&& other) noexcept;
        WaitingRun(const WaitingRun&) = delete;
        WaitingRun& operator=(const WaitingRun&) = delete;

    private:
        int fd;
    };

    // Everything lives under `folder`, created when first needed.
    explicit ReminderStore(std::filesystem::path folder) : folder(std::move(folder)) {}

    // False when the file could not be written.
    bool Add(const Reminder& reminder);
    // Keeps `reminder` as the one waiting reminder: every other one still waiting is removed.
    // Answers the ids of those removed, or none when the reminder could not be written (then
    // nothing is removed).
    std::optional<std::vector<std::string>> Replace(const Reminder& reminder);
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

    // Becomes the one waiting run of this folder; none when another process is it already (or the
    // folder cannot be used).
    std::optional<WaitingRun> BecomeWaitingRun();
    // True when some process is the waiting run of this folder now.
    bool HasWaitingRun();

    // The stored form of a reminder, and back; Read refuses (none) anything but the form Write
    // gives: a due time that is not an integer within range, a bad id, texts that are not plain.
    static std::string Write(const Reminder& reminder);
    static std::optional<Reminder> Read(std::string_view stored);

    static bool IsId(const std::string& id);
    // Valid UTF-8 of at most MAX_TEXT_BYTES on one line, without control characters and without
    // the characters a notification server reads as markup ('<', '>', '&').
    static bool IsPlainText(std::string_view text);
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path file(const std::string& id, const char* extension) const;
    int openLock(bool create) const;

    std::filesystem::path folder;
};

} // namespace Platform
