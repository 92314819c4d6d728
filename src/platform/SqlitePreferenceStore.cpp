#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

namespace Platform {
namespace {

// A second copy of the game (or a backup tool) may hold the write lock for a moment. Opening comes
// before the first frame and may wait for it; a save runs between frames and never waits: a
// locked database keeps the changes staged for a later save.
constexpr int OPEN_BUSY_TIMEOUT_MS = 1000;
constexpr int SAVE_BUSY_TIMEOUT_MS = 0;

// Errors that say nothing bad about the file itself: moving it aside would not help and would
// hide the player's data from a later run that could read it.
bool isCircumstantial(int code) {
    switch (code & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_INTERRUPT:
    case SQLITE_AUTH:
        return true;
    default:
        return false;
    }
}

std::string describe(sqlite3* db, int code) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return text + " (" + std::to_string(code) + ")";
}

// Runs a statement that returns no rows, then readies it for the next use.
int runOnce(sqlite3_stmt* statement) {
    int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code == SQLITE_ROW ? SQLITE_DONE : code;
}

// Runs a fixed statement and hands back the first column of its first row.
int queryText(sqlite3* db, const char* sql, std::string& result) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
            code = SQLITE_OK;
        } else if (code == SQLITE_DONE) {
            result.clear();
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

int execute(sqlite3* db, const char* sql) {
    std::string ignored;
    return queryText(db, sql, ignored);
}

std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.string() + suffix);
}

// Renames the database (and its log) out of the way; the files are kept for a human to inspect.
bool moveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& reason) {
    const std::string stamp = std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code error;
    aside = withSuffix(file, ".unreadable-" + stamp);
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = withSuffix(file, ".unreadable-" + stamp + "-" + std::to_string(n));
    }
    std::filesystem::rename(file, aside, error);
    if (error) {
        reason = error.message();
        return false;
    }
    const std::filesystem::path wal = withSuffix(file, "-wal");
    if (std::filesystem::exists(std::filesystem::symlink_status(wal, error))) {
        std::filesystem::rename(wal, withSuffix(aside, "-wal"), error);
        if (error) {
            std::filesystem::remove(wal, error);
        }
    }
    std::filesystem::remove(withSuffix(file, "-shm"), error);
    return true;
}

} // namespace

void SqlitePreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error || !std::filesystem::is_directory(directory, error)) {
        Log::Error("SqlitePreferenceStore.Open - cannot create the folder : " + directory.string() +
                   (error ? " (" + error.message() + ")" : " (not a folder)"));
        return nullptr;
    }
    const std::filesystem::path file = directory / FILE_NAME;
    std::string reason;
    bool unreadable = false;
    if (auto store = tryOpen(file, reason, unreadable)) {
        return store;
    }
    // With no file there, the folder is at fault (say, not writable) and there is nothing to move.
    if (!unreadable || !std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
        Log::Error("SqlitePreferenceStore.Open - cannot use the database : " + file.string() + " : " +
                   reason);
        return nullptr;
    }
    std::filesystem::path aside;
    std::string moveReason;
    if (!moveAside(file, aside, moveReason)) {
        Log::Error("SqlitePreferenceStore.Open - unreadable database could not be moved aside : " +
                   file.string() + " : " + reason + " ; " + moveReason);
        return nullptr;
    }
    Log::Error("SqlitePreferenceStore.Open - unreadable database moved aside, starting afresh : " +
               aside.string() + " : " + reason);
    if (auto store = tryOpen(file, reason, unreadable)) {
        return store;
    }
    Log::Error("SqlitePreferenceStore.Open - cannot create a fresh database : " + file.string() + " : " +
               reason);
    return nullptr;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::tryOpen(const std::filesystem::path& filePath,
                                                                      std::string& reason, bool& unreadable) {
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        reason = describe(db, code);
        unreadable = !isCircumstantial(code);
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection and closes it on every failure path.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, filePath));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);

    std::string mode;
    code = queryText(db, "PRAGMA journal_mode=WAL", mode);
    if (code == SQLITE_OK && mode != "wal") {
        Log::Warning("SqlitePreferenceStore.Open - write-ahead log unavailable, journal mode is : " + mode);
    }
    // Committed transactions reach the operating system before Save returns, so a killed or
    // crashed program keeps them; in WAL mode NORMAL skips only the flush to the disk itself,
    // which matters for a power cut (where the database still stays consistent). Without the
    // write-ahead log, FULL keeps the rollback journal safe.
    if (code == SQLITE_OK) {
        code = execute(db, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL");
    }
    if (code == SQLITE_OK) {
        // Keeps the log file from staying large after a checkpoint.
        code = execute(db, "PRAGMA journal_size_limit=4194304");
    }
    if (code == SQLITE_OK) {
        code = execute(
            db, "CREATE TABLE IF NOT EXISTS preferences(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    }
    std::string check;
    if (code == SQLITE_OK) {
        code = queryText(db, "PRAGMA quick_check", check);
    }
    if (code != SQLITE_OK) {
        reason = describe(db, code);
        unreadable = !isCircumstantial(code);
        return nullptr;
    }
    if (check != "ok") {
        reason = "integrity check : " + check;
        unreadable = true;
        return nullptr;
    }
    if (!store->loadValues() || !store->prepareStatements()) {
        code = sqlite3_extended_errcode(db);
        reason = describe(db, code);
        unreadable = !isCircumstantial(code);
        return nullptr;
    }
    sqlite3_busy_timeout(db, SAVE_BUSY_TIMEOUT_MS);
    return store;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::filesystem::path filePath)
    : db(db), filePath(std::move(filePath)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // Statements first: a connection with live statements refuses to close.
    beginStatement.reset();
    commitStatement.reset();
    rollbackStatement.reset();
    upsertStatement.reset();
    deleteStatement.reset();
    sqlite3_close(db);
}

bool SqlitePreferenceStore::prepareStatements() {
    auto prepare = [this](const char* sql, Statement& statement) {
        sqlite3_stmt* raw = nullptr;
        const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        return code == SQLITE_OK;
    };
    return prepare("BEGIN IMMEDIATE", beginStatement) && prepare("COMMIT", commitStatement) &&
           prepare("ROLLBACK", rollbackStatement) &&
           prepare("INSERT INTO preferences(key, value) VALUES(?1, ?2) "
                   "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
                   upsertStatement) &&
           prepare("DELETE FROM preferences WHERE key = ?1", deleteStatement);
}

bool SqlitePreferenceStore::loadValues() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &raw, nullptr) != SQLITE_OK) {
        return false;
    }
    Statement select(raw);
    int code;
    while ((code = sqlite3_step(raw)) == SQLITE_ROW) {
        // Byte counts rather than terminators, so that any stored bytes come back unchanged.
        const auto* key = static_cast<const char*>(sqlite3_column_blob(raw, 0));
        const auto keySize = static_cast<std::size_t>(sqlite3_column_bytes(raw, 0));
        const auto* value = static_cast<const char*>(sqlite3_column_blob(raw, 1));
        const auto valueSize = static_cast<std::size_t>(sqlite3_column_bytes(raw, 1));
        values[std::string(key ? key : "", keySize)] = std::string(value ? value : "", valueSize);
    }
    return code == SQLITE_DONE;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    values[key] = value;
    pending.insert(key);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    values.erase(key);
    pending.insert(key);
}

bool SqlitePreferenceStore::Save() {
    if (pending.empty()) {
        return true;
    }
    if (!commitPending()) {
        const int code = sqlite3_extended_errcode(db);
        // A lock or a full disk usually lasts a while: one line when it starts (or changes), not
        // one per move.
        if (code != failureCode) {
            Log::Error("SqlitePreferenceStore.Save - commit failed, changes stay staged : " +
                       describe(db, code));
            failureCode = code;
        }
        rollback();
        return false;
    }
    if (failureCode != SQLITE_OK) {
        Log::Info("SqlitePreferenceStore.Save - staged changes committed after the earlier failure");
        failureCode = SQLITE_OK;
    }
    pending.clear();
    return true;
}

bool SqlitePreferenceStore::commitPending() {
    if (runOnce(beginStatement.get()) != SQLITE_DONE) {
        return false;
    }
    for (const std::string& key : pending) {
        auto it = values.find(key);
        sqlite3_stmt* statement = it == values.end() ? deleteStatement.get() : upsertStatement.get();
        if (sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8) !=
            SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            return false;
        }
        if (it != values.end() && sqlite3_bind_text64(statement, 2, it->second.data(), it->second.size(),
                                                      SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
            sqlite3_clear_bindings(statement);
            return false;
        }
        if (runOnce(statement) != SQLITE_DONE) {
            return false;
        }
    }
    return runOnce(commitStatement.get()) == SQLITE_DONE;
}

void SqlitePreferenceStore::rollback() {
    if (!sqlite3_get_autocommit(db)) {
        runOnce(rollbackStatement.get());
    }
}

} // namespace Platform
