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

// The file as an SQLite URI with the given query; characters that mean something in a URI are
// escaped, so that no folder name can add or change a parameter.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    static const char* HEX = "0123456789ABCDEF";
    // An empty authority: a path that itself starts with two slashes is not taken for a host.
    std::string uri = file.is_absolute() ? "file://" : "file:";
    for (unsigned char c : file.string()) {
        if (c == '%' || c == '?' || c == '#' || c == '&' || c == '=' || c <= 0x20 || c >= 0x7F) {
            uri += '%';
            uri += HEX[c >> 4];
            uri += HEX[c & 0x0F];
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?" + query;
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
    OpenFailure failure;
    if (auto store = tryOpen(file, failure)) {
        return store;
    }
    const bool fileExists = std::filesystem::exists(std::filesystem::symlink_status(file, error));
    // A database that cannot be written (a read-only file or folder, a full disk) still holds the
    // player's game: read it, and keep this run's changes in memory.
    if ((failure.ReadOnly || failure.DiskRefuses) && fileExists) {
        std::map<std::string, std::string> values;
        std::string readReason;
        if (readValues(file, true, values, readReason) || !values.empty()) {
            Log::Error("SqlitePreferenceStore.Open - the database cannot be written, its values are read and "
                       "changes are kept in memory only : " +
                       file.string() + " : " + failure.Reason);
            std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(nullptr, file));
            store->values = std::move(values);
            store->readOnly = true;
            return store;
        }
        failure.Reason += " ; " + readReason;
    }
    // With no file there, the folder is at fault (say, not writable) and there is nothing to move.
    if (!failure.Unreadable || !fileExists) {
        Log::Error("SqlitePreferenceStore.Open - cannot use the database : " + file.string() + " : " +
                   failure.Reason);
        return nullptr;
    }
    // Whatever still reads is the player's: it goes into the fresh database.
    std::map<std::string, std::string> carried;
    std::string ignored;
    readValues(file, false, carried, ignored);
    std::filesystem::path aside;
    std::string moveReason;
    if (!moveAside(file, aside, moveReason)) {
        Log::Error("SqlitePreferenceStore.Open - unreadable database could not be moved aside : " +
                   file.string() + " : " + failure.Reason + " ; " + moveReason);
        if (carried.empty()) {
            return nullptr;
        }
        // What did read is still the player's for this run.
        std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(nullptr, file));
        store->values = std::move(carried);
        store->readOnly = true;
        return store;
    }
    if (carried.empty()) {
        Log::Error("SqlitePreferenceStore.Open - unreadable database moved aside, starting afresh : " +
                   aside.string() + " : " + failure.Reason);
    } else {
        Log::Error(
            "SqlitePreferenceStore.Open - unreadable database moved aside, its readable values carried "
            "into a fresh one : " +
            aside.string() + " : " + failure.Reason + " : " + std::to_string(carried.size()) + " values");
    }
    OpenFailure freshFailure;
    auto store = tryOpen(file, freshFailure);
    if (!store) {
        Log::Error("SqlitePreferenceStore.Open - cannot create a fresh database : " + file.string() + " : " +
                   freshFailure.Reason);
        return nullptr;
    }
    for (auto& [key, value] : carried) {
        store->SetString(key, value);
    }
    store->Save();
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::tryOpen(const std::filesystem::path& filePath,
                                                                      OpenFailure& failure) {
    auto fail = [&failure](sqlite3* db, int code) {
        failure.Reason = describe(db, code);
        failure.Unreadable = !isCircumstantial(code);
        failure.ReadOnly = (code & 0xFF) == SQLITE_READONLY || (code & 0xFF) == SQLITE_CANTOPEN ||
                           (code & 0xFF) == SQLITE_PERM;
        failure.DiskRefuses = (code & 0xFF) == SQLITE_FULL || (code & 0xFF) == SQLITE_IOERR;
        return nullptr;
    };
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        fail(db, code);
        sqlite3_close(db);
        return nullptr;
    }
    // From here the store owns the connection and closes it on every failure path.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(db, filePath));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
    // A file without write permission opens for reading only.
    if (sqlite3_db_readonly(db, "main") == 1) {
        fail(db, SQLITE_READONLY);
        failure.Reason = "the file cannot be written";
        return nullptr;
    }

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
        return fail(db, code);
    }
    if (check != "ok") {
        failure.Reason = "integrity check : " + check;
        failure.Unreadable = true;
        return nullptr;
    }
    std::string shape;
    if (!hasOwnShape(db, shape)) {
        failure.Reason = "the preferences are " + shape;
        failure.Unreadable = true;
        return nullptr;
    }
    if (!store->loadValues() || !store->prepareStatements()) {
        return fail(db, sqlite3_extended_errcode(db));
    }
    sqlite3_busy_timeout(db, SAVE_BUSY_TIMEOUT_MS);
    return store;
}

bool SqlitePreferenceStore::hasOwnShape(sqlite3* db, std::string& shape) {
    std::string kind;
    if (queryText(db, "SELECT type FROM sqlite_schema WHERE name = 'preferences'", kind) != SQLITE_OK ||
        kind != "table") {
        shape = "a " + (kind.empty() ? std::string("missing table") : kind);
        return false;
    }
    // Exactly the two columns, the key the only primary key: saves rely on both.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, pk FROM pragma_table_xinfo('preferences')", -1, &raw, nullptr) !=
        SQLITE_OK) {
        shape = "a table that cannot be inspected";
        return false;
    }
    Statement columns(raw);
    std::string found;
    while (sqlite3_step(raw) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(raw, 0);
        found += (found.empty() ? "" : ",") + std::string(name ? reinterpret_cast<const char*>(name) : "") +
                 (sqlite3_column_int(raw, 1) != 0 ? "*" : "");
    }
    if (found != "key*,value") {
        shape = "a table of another shape (" + found + ")";
        return false;
    }
    return true;
}

bool SqlitePreferenceStore::readValues(const std::filesystem::path& filePath, bool readOnlyFolder,
                                       std::map<std::string, std::string>& values, std::string& reason) {
    // A database in write-ahead log mode needs a side file that a read-only folder cannot take;
    // opened as immutable it reads without one (no other program writes there either).
    const char* queries[] = {"mode=ro", "mode=ro&immutable=1"};
    for (const char* query : queries) {
        if (!readOnlyFolder && query != queries[0]) {
            break;
        }
        sqlite3* db = nullptr;
        const std::string uri = fileUri(filePath, query);
        int code = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        if (code == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_busy_timeout(db, OPEN_BUSY_TIMEOUT_MS);
            sqlite3_stmt* raw = nullptr;
            code = sqlite3_prepare_v2(db, "SELECT key, value FROM preferences", -1, &raw, nullptr);
            Statement select(raw);
            while (code == SQLITE_OK && (code = sqlite3_step(raw)) == SQLITE_ROW) {
                code = SQLITE_OK;
                if (sqlite3_column_type(raw, 0) == SQLITE_NULL ||
                    sqlite3_column_type(raw, 1) == SQLITE_NULL) {
                    continue;
                }
                const auto* key = static_cast<const char*>(sqlite3_column_blob(raw, 0));
                const auto keySize = static_cast<std::size_t>(sqlite3_column_bytes(raw, 0));
                const auto* value = static_cast<const char*>(sqlite3_column_blob(raw, 1));
                const auto valueSize = static_cast<std::size_t>(sqlite3_column_bytes(raw, 1));
                values[std::string(key ? key : "", keySize)] = std::string(value ? value : "", valueSize);
            }
            if (code == SQLITE_DONE) {
                select.reset();
                sqlite3_close(db);
                return true;
            }
            reason = describe(db, code);
            select.reset();
        } else {
            reason = describe(db, code);
        }
        sqlite3_close(db);
        if (!values.empty()) {
            return false;
        }
    }
    return false;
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
    // Said once, at open.
    if (readOnly) {
        return false;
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
