/*
 * Keeps each reminder as a file whose extension is its state. Add writes a .pending file, Claim
 * renames it to .claimed, and MarkShown writes a .shown file holding the server's id and removes
 * the claim, while Drop only removes the claim. The state lives wholly in the folder, so separate
 * processes cooperate through it without shared memory. Ids become file names, which is why the
 * public methods that take one check it with IsId first.
 */
#include "platform/ReminderStore.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* PENDING = ".pending";
constexpr const char* CLAIMED = ".claimed";
constexpr const char* SHOWN = ".shown";
constexpr JsonReader::Limits LIMITS{64 * 1024, 8};

// Gives nullopt for a file that cannot be opened or exceeds MaxBytes. An empty file gives an empty
// string instead.
std::optional<std::string> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > LIMITS.MaxBytes) {
        return std::nullopt;
    }
    return text.str();
}

// Written beside and renamed into place, so a reader never sees half a file.
bool writeFile(const fs::path& path, const std::string& text) {
    // The process id keeps two processes off the same temporary file. Its extension becomes
    // something like .tmp123, so idsWith passes over one that was left behind.
    const fs::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The explicit flush brings a write error out here, before the rename can replace a good
        // file with a short one.
        if (!out || !(out << text) || !out.flush()) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

// The texts of a reminder after its id and due time, by their key, in the order they are stored.
struct TextMember {
    const char* Key;
    std::string ReminderStore::Reminder::*Member;
};
// Both parse and serialise walk this table, so an entry added here is read and written alike.
// Changing a key would make that text come back empty from files already stored.
constexpr TextMember TEXTS[] = {
    {"ApplicationName", &ReminderStore::Reminder::ApplicationName},
    {"Title", &ReminderStore::Reminder::Title},
    {"Body", &ReminderStore::Reminder::Body},
    {"ApplicationIcon", &ReminderStore::Reminder::ApplicationIcon},
    {"ImagePath", &ReminderStore::Reminder::ImagePath},
};

// A missing member gives an empty string, so a file that lacks one of the texts still loads.
std::string text(const JsonValue& root, const char* name) {
    const JsonValue* value = root.Member(name);
    return value != nullptr ? std::string(value->GetString()) : std::string();
}

std::optional<ReminderStore::Reminder> parse(const std::string& stored) {
    JsonReader reader;
    if (!reader.Parse(stored, LIMITS) || !reader.Root().IsObject()) {
        return std::nullopt;
    }
    const JsonValue& root = reader.Root();
    const JsonValue* due = root.Member("Due");
    ReminderStore::Reminder reminder;
    reminder.Id = text(root, "Id");
    // Only the id and a numeric due time are required; without them the reminder could be neither
    // claimed nor ordered.
    if (due == nullptr || !due->IsNumber() || !ReminderStore::IsId(reminder.Id)) {
        return std::nullopt;
    }
    // Passing through a double keeps whole seconds exact up to 2^53.
    reminder.DueUnixSeconds = static_cast<std::int64_t>(due->GetDouble());
    for (const TextMember& member : TEXTS) {
        reminder.*member.Member = text(root, member.Key);
    }
    return reminder;
}

std::string serialise(const ReminderStore::Reminder& reminder) {
    JsonWriter w;
    w.StartObject();
    w.Key("Id");
    w.String(reminder.Id);
    w.Key("Due");
    w.Int(reminder.DueUnixSeconds);
    for (const TextMember& member : TEXTS) {
        w.Key(member.Key);
        w.String(reminder.*member.Member);
    }
    w.EndObject();
    return w.Take();
}

// The files of the folder with that extension, as ids.
std::vector<std::string> idsWith(const fs::path& folder, const char* extension) {
    std::vector<std::string> ids;
    std::error_code error;
    // A folder that does not exist yet sets the error and ends the loop at once, which gives an
    // empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // Testing the stem keeps unrelated files out: 170-a.pending gives the id 170-a, while "a
        // b.pending" is skipped for its space.
        if (path.extension() == extension && ReminderStore::IsId(path.stem().string())) {
            ids.push_back(path.stem().string());
        }
    }
    // Directory order is unspecified; sorting makes the results repeatable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

// Accepts 1 to 64 characters. With no slash or dot allowed, an id cannot point outside the folder
// or be mistaken for part of an extension.
bool ReminderStore::IsId(const std::string& id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

fs::path ReminderStore::file(const std::string& id, const char* extension) const {
    return folder / (id + extension);
}

bool ReminderStore::Add(const Reminder& reminder) {
    if (!IsId(reminder.Id)) {
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    // The rename inside writeFile replaces a pending file of the same id, so adding an id again
    // updates the reminder.
    return !error && writeFile(file(reminder.Id, PENDING), serialise(reminder));
}

std::vector<ReminderStore::Reminder> ReminderStore::Pending() const {
    std::vector<Reminder> reminders;
    for (const std::string& id : idsWith(folder, PENDING)) {
        // A file claimed or removed by another process since the listing no longer opens and is
        // skipped.
        if (auto stored = readFile(file(id, PENDING))) {
            // The stored id must match the file name, because callers pass it to Claim, which
            // builds the path from it.
            if (auto reminder = parse(*stored); reminder && reminder->Id == id) {
                reminders.push_back(std::move(*reminder));
            }
        }
    }
    // A stable sort keeps the id order among equal due times: a at 200, b at 100 and c at 200 come
    // out as b, a, c.
    std::stable_sort(reminders.begin(), reminders.end(), [](const Reminder& a, const Reminder& b) {
        return a.DueUnixSeconds < b.DueUnixSeconds;
    });
    return reminders;
}

bool ReminderStore::Claim(const std::string& id) {
    if (!IsId(id)) {
        return false;
    }
    // rename() is atomic: of two processes claiming at once, one finds the file gone.
    std::error_code error;
    fs::rename(file(id, PENDING), file(id, CLAIMED), error);
    return !error;
}

void ReminderStore::MarkShown(const std::string& id, std::uint32_t serverId) {
    if (!IsId(id)) {
        return;
    }
    // Written before the claim is removed, so an interruption between the two steps leaves both
    // files and not a shown reminder without a trace.
    writeFile(file(id, SHOWN), std::to_string(serverId));
    std::error_code ignored;
    fs::remove(file(id, CLAIMED), ignored);
}

void ReminderStore::Drop(const std::string& id) {
    if (IsId(id)) {
        std::error_code ignored;
        fs::remove(file(id, CLAIMED), ignored);
    }
}

std::vector<std::uint32_t> ReminderStore::ShownIds() const {
    std::vector<std::uint32_t> ids;
    for (const std::string& id : idsWith(folder, SHOWN)) {
        const std::string stored = readFile(file(id, SHOWN)).value_or("");
        std::uint32_t serverId = 0;
        auto [end, ec] = std::from_chars(stored.data(), stored.data() + stored.size(), serverId);
        // The whole file must be one number that fits 32 bits and is not zero: 42 is taken, while
        // 42x, an empty file and 0 are skipped.
        if (ec == std::errc() && end == stored.data() + stored.size() && serverId != 0) {
            ids.push_back(serverId);
        }
    }
    return ids;
}

std::vector<std::string> ReminderStore::RemoveAll() {
    std::vector<std::string> removed;
    std::error_code error;
    for (const std::string& id : idsWith(folder, PENDING)) {
        // Removal answers false when the file is already gone, so a reminder another process has
        // just claimed is not reported as still waiting.
        if (fs::remove(file(id, PENDING), error)) {
            removed.push_back(id);
        }
    }
    // Coming after the pending files, this pass can still catch a reminder that was claimed while
    // they were being removed.
    for (const char* extension : {CLAIMED, SHOWN}) {
        for (const std::string& id : idsWith(folder, extension)) {
            fs::remove(file(id, extension), error);
        }
    }
    return removed;
}

void ReminderStore::ForgetShownBefore(std::int64_t unixSeconds) {
    // Ids begin with the due time.
    for (const std::string& id : idsWith(folder, SHOWN)) {
        std::int64_t due = 0;
        // Parsing stops at the first character that is not a digit: 1700000000-7 gives 1700000000.
        // An id that starts with a letter does not parse, and its file stays.
        auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), due);
        if (ec == std::errc() && due < unixSeconds) {
            std::error_code ignored;
            fs::remove(file(id, SHOWN), ignored);
        }
    }
}

} // namespace Platform
