/*
 * Keeps each reminder as a small file in one folder, with its state in the extension. Add writes a
 * JSON ".pending" file, Claim renames it to ".claimed", and MarkShown leaves a ".shown" file
 * holding the server's number, while Drop just removes the claim. Processes sharing the folder
 * settle who takes a reminder by that rename, not by a lock. The separate lock file only tells
 * whether some run is waiting. What is read back is checked again, and files that do not pass are
 * skipped.
 */
#include "platform/ReminderStore.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/PlainFile.h"

namespace Platform {
namespace fs = std::filesystem;

namespace {

constexpr const char* PENDING = ".pending";
constexpr const char* CLAIMED = ".claimed";
constexpr const char* SHOWN = ".shown";
constexpr const char* WAITING_LOCK = "waiting.lock";
// The same byte limit bounds reading a file and parsing it.
constexpr JsonReader::Limits LIMITS{ReminderStore::MAX_FILE_BYTES, 8};

std::optional<std::string> readFile(const fs::path& path) {
    return PlainFile::Read(path, LIMITS.MaxBytes);
}

bool writeFile(const fs::path& path, const std::string& text) {
    std::string ignored;
    return PlainFile::Replace(path, text, ignored);
}

// The texts of a reminder after its id and due time, by their key, in the order they are stored.
struct TextMember {
    const char* Key;
    std::string ReminderStore::Reminder::*Member;
};
// Write and Read both walk this table, so a text added here is stored and loaded alike. Files
// without the new key still load, with that text empty.
constexpr TextMember TEXTS[] = {
    {"ApplicationName", &ReminderStore::Reminder::ApplicationName},
    {"Title", &ReminderStore::Reminder::Title},
    {"Body", &ReminderStore::Reminder::Body},
    {"ApplicationIcon", &ReminderStore::Reminder::ApplicationIcon},
    {"ImagePath", &ReminderStore::Reminder::ImagePath},
};

// The text of a member, empty when missing; none when it is there but not a plain text.
std::optional<std::string> text(const JsonValue& root, const char* name) {
    const JsonValue* value = root.Member(name);
    if (value == nullptr) {
        return std::string();
    }
    if (!value->IsString() || !ReminderStore::IsPlainText(value->GetString())) {
        return std::nullopt;
    }
    return std::string(value->GetString());
}

// The length of the UTF-8 sequence that starts `text` (shortest form, no surrogates, at most
// U+10FFFF), or 0 when it is not one.
std::size_t utf8Sequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto tail = [&](std::size_t i) { return i < text.size() && (byte(i) & 0xC0) == 0x80; };
    // Reads the first byte unchecked, so the text must not be empty; the loop in IsPlainText sees
    // to that.
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    // 0x80 to 0xBF are tail bytes and 0xC0 and 0xC1 could only start overlong forms, so all of
    // them fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return tail(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 is an overlong form; after 0xED one above 0x9F is a
        // surrogate, as in ED A0 80, which would be U+D800.
        if (!tail(1) || !tail(2) || (lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F)) {
            return 0;
        }
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After 0xF0 a second byte below 0x90 is overlong; after 0xF4 one above 0x8F would pass
        // U+10FFFF.
        if (!tail(1) || !tail(2) || !tail(3) || (lead == 0xF0 && byte(1) < 0x90) ||
            (lead == 0xF4 && byte(1) > 0x8F)) {
            return 0;
        }
        return 4;
    }
    return 0;
}

// The files of the folder with that extension, as ids.
std::vector<std::string> idsWith(const fs::path& folder, const char* extension) {
    std::vector<std::string> ids;
    std::error_code error;
    // A folder that does not exist sets the error and gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& path = it->path();
        // A temporary file of PlainFile ends in ".new-" and its random letters, so its extension
        // does not match and a half-written reminder is not listed.
        if (path.extension() == extension && ReminderStore::IsId(path.stem().string())) {
            ids.push_back(path.stem().string());
        }
    }
    // Directory order is unspecified; sorting makes the results repeatable.
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

ReminderStore::WaitingRun::~WaitingRun() {
    if (fd >= 0) {
        ::close(fd); // releases the lock
    }
}

ReminderStore::WaitingRun& ReminderStore::WaitingRun::operator=(WaitingRun&& other) noexcept {
    // Without this check, assigning a run to itself would close its own descriptor and lose the
    // lock.
    if (this != &other) {
        if (fd >= 0) {
            ::close(fd);
        }
        // The source is left with -1, so its destructor does not close the descriptor that moved
        // here.
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

// Ids become file names: with no dot or slash allowed, an id cannot lead out of the folder, and
// stem() gives back exactly the id.
bool ReminderStore::IsId(const std::string& id) {
    if (id.empty() || id.size() > 64) {
        return false;
    }
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    });
}

bool ReminderStore::IsPlainText(std::string_view text) {
    if (text.size() > MAX_TEXT_BYTES) {
        return false;
    }
    while (!text.empty()) {
        const std::size_t length = utf8Sequence(text);
        if (length == 0) {
            return false;
        }
        const auto lead = static_cast<unsigned char>(text[0]);
        // The controls U+0080 to U+009F are two bytes in UTF-8, C2 80 to C2 9F, hence the look at
        // the second byte. Tabs and line breaks count as controls too.
        const bool control = lead < 0x20 || lead == 0x7F ||
                             (length == 2 && lead == 0xC2 && static_cast<unsigned char>(text[1]) < 0xA0);
        if (control || lead == '<' || lead == '>' || lead == '&') {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

// Checks nothing itself; Add passes the result through Read before storing it.
std::string ReminderStore::Write(const Reminder& reminder) {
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

std::optional<ReminderStore::Reminder> ReminderStore::Read(std::string_view stored) {
    JsonReader reader;
    if (!reader.Parse(stored, LIMITS) || !reader.Root().IsObject()) {
        return std::nullopt;
    }
    const JsonValue& root = reader.Root();
    const std::optional<std::string> id = text(root, "Id");
    const JsonValue* due = root.Member("Due");
    // A missing Id comes back from text() as an empty string, which IsId refuses.
    if (!id || !IsId(*id) || due == nullptr || !due->IsNumber()) {
        return std::nullopt;
    }
    // Compared as a double first: converting one out of range to an integer is undefined.
    const double seconds = due->GetDouble();
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    // The floor test refuses fractions such as 1.5.
    if (!(seconds >= 0.0 && seconds <= static_cast<double>(MAX_DUE_UNIX_SECONDS)) ||
        std::floor(seconds) != seconds) {
        return std::nullopt;
    }
    Reminder reminder;
    reminder.Id = *id;
    reminder.DueUnixSeconds = static_cast<std::int64_t>(seconds);
    for (const TextMember& member : TEXTS) {
        std::optional<std::string> value = text(root, member.Key);
        if (!value) {
            return std::nullopt;
        }
        reminder.*member.Member = std::move(*value);
    }
    return reminder;
}

fs::path ReminderStore::file(const std::string& id, const char* extension) const {
    return folder / (id + extension);
}

bool ReminderStore::Add(const Reminder& reminder) {
    // The round trip through Read applies the loading rules before anything is stored, so a text
    // with "<" or a due time out of range is refused here rather than lost later.
    if (!IsId(reminder.Id) || !Read(Write(reminder))) {
        return false;
    }
    std::error_code error;
    fs::create_directories(folder, error);
    return !error && writeFile(file(reminder.Id, PENDING), Write(reminder));
}

std::optional<std::vector<std::string>> ReminderStore::Replace(const Reminder& reminder) {
    // Written first, so that there is no moment without a waiting reminder.
    if (!Add(reminder)) {
        return std::nullopt;
    }
    std::vector<std::string> removed;
    for (const std::string& id : idsWith(folder, PENDING)) {
        std::error_code error;
        // remove() answers false when the file is already gone, for instance claimed by another
        // process, so the list names only what this call took away.
        if (id != reminder.Id && fs::remove(file(id, PENDING), error)) {
            removed.push_back(id);
        }
    }
    return removed;
}

std::vector<ReminderStore::Reminder> ReminderStore::Pending() const {
    std::vector<Reminder> reminders;
    for (const std::string& id : idsWith(folder, PENDING)) {
        if (auto stored = readFile(file(id, PENDING))) {
            // The id inside must match the file name, so a reminder copied to another name is not
            // listed twice.
            if (auto reminder = Read(*stored); reminder && reminder->Id == id) {
                reminders.push_back(std::move(*reminder));
            }
        }
    }
    // Being stable, the sort leaves reminders due at the same second in id order.
    std::stable_sort(reminders.begin(), reminders.end(), [](const Reminder& a, const Reminder& b) {
        return a.DueUnixSeconds < b.DueUnixSeconds;
    });
    return reminders;
}

// True means this caller alone now holds the reminder, which is no longer pending. MarkShown or
// Drop ends the claim.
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
    // Written before the claim is removed, so a stop between the two steps leaves both files.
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
        // The whole file must be one number that fits: "12x", an empty file and 0 are all skipped.
        if (ec == std::errc() && end == stored.data() + stored.size() && serverId != 0) {
            ids.push_back(serverId);
        }
    }
    return ids;
}

// Returns only the ids that were still pending; claimed and shown files go unreported. The lock
// file has another extension and stays.
std::vector<std::string> ReminderStore::RemoveAll() {
    std::vector<std::string> removed;
    std::error_code error;
    for (const std::string& id : idsWith(folder, PENDING)) {
        if (fs::remove(file(id, PENDING), error)) {
            removed.push_back(id);
        }
    }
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
        // Parsing stops at the first character that is not a digit, so "1700000000-a" gives
        // 1700000000. An id with no leading number is kept, as is one due exactly at the limit.
        auto [end, ec] = std::from_chars(id.data(), id.data() + id.size(), due);
        if (ec == std::errc() && due < unixSeconds) {
            std::error_code ignored;
            fs::remove(file(id, SHOWN), ignored);
        }
    }
}

int ReminderStore::openLock(bool create) const {
    if (create) {
        std::error_code error;
        fs::create_directories(folder, error);
    }
    // A link at this name makes the open fail, and O_NONBLOCK keeps a pipe from stalling it; the
    // check below then refuses anything but a regular file.
    const int fd =
        ::open((folder / WAITING_LOCK).c_str(),
               O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<ReminderStore::WaitingRun> ReminderStore::BecomeWaitingRun() {
    const int fd = openLock(true);
    if (fd < 0) {
        return std::nullopt;
    }
    // The lock, not the file's existence, marks a waiting run: the system drops it when the
    // descriptor closes, also when the process dies. LOCK_NB makes a second run fail at once
    // instead of queueing.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    return WaitingRun(fd);
}

bool ReminderStore::HasWaitingRun() {
    // Asking does not create the folder or the file.
    const int fd = openLock(false);
    if (fd < 0) {
        return false; // never made: nobody ever waited here
    }
    // Tries the lock to learn whether another descriptor holds it; other errors count as not held.
    // The answer is taken before close(), which may change errno and which releases the lock if
    // the try got it.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace Platform
