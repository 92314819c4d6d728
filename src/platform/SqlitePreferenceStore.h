#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "platform/Services.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// The player's preference store: one SQLite database (write-ahead log) in the data directory.
// Every value is read at open and reads are served from memory; changes are staged there and
// visible at once, and Save commits all of them in one transaction. A kill at any moment leaves
// the last committed value of every key readable. Save never waits for a lock another program
// holds: it fails at once and the changes stay staged for the next Save.
class SqlitePreferenceStore final : public IPreferenceStore {
public:
    static constexpr const char* FILE_NAME = "preferences.db";

    // Opens the store in `directory`, creating the folder when missing. A database file that
    // cannot be used (corrupt, not a database, not a file, preferences of another shape) is moved
    // aside with an error line and a fresh one is used, holding whatever values could still be
    // read from the old one. A database that cannot be written (a read-only file or folder) is
    // read, and the store keeps this run's changes in memory (IsReadOnly); so is one that cannot
    // be set up for writing because the disk refuses (full). Returns nullptr with an error line
    // when no database can be used there (the folder cannot be made, the file is locked by
    // another program or cannot be read either); the caller then falls back to a store in memory.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::filesystem::path& directory);

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    bool Save() override;

    const std::filesystem::path& FilePath() const { return filePath; }
    // True when the database could only be read: Save keeps the changes staged and returns false.
    bool IsReadOnly() const { return readOnly; }
    bool HasUnsavedChanges() const override { return !pending.empty(); }

private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

    struct OpenFailure {
        std::string Reason;
        // The file itself is at fault (so moving it aside helps) rather than the circumstances
        // (a lock, a full disk).
        bool Unreadable = false;
        // The file or its folder refuses to be written.
        bool ReadOnly = false;
        // The disk refuses to write (full, or failing to write): the file may still read.
        bool DiskRefuses = false;
    };

    SqlitePreferenceStore(sqlite3* db, std::filesystem::path filePath);
    // One attempt at opening the file for reading and writing.
    static std::unique_ptr<SqlitePreferenceStore> tryOpen(const std::filesystem::path& filePath,
                                                          OpenFailure& failure);
    // True when the preferences are a table of exactly the store's columns; otherwise false with
    // what they are.
    static bool hasOwnShape(sqlite3* db, std::string& shape);
    // Reads the key and value of every row that reads, without writing to the file or its folder.
    // True when all rows were read; false (with the reason) when some or all could not be.
    static bool readValues(const std::filesystem::path& filePath, bool readOnlyFolder,
                           std::map<std::string, std::string>& values, std::string& reason);
    bool prepareStatements();
    bool loadValues();
    bool commitPending();
    void rollback();

    sqlite3* db;
    std::filesystem::path filePath;
    Statement beginStatement;
    Statement commitStatement;
    Statement rollbackStatement;
    Statement upsertStatement;
    Statement deleteStatement;
    std::map<std::string, std::string> values;
    // Keys changed since the last Save; a key absent from `values` is to be deleted.
    std::set<std::string> pending;
    // The error of the save that failed last, SQLITE_OK (0) once a save succeeds.
    int failureCode = 0;
    bool readOnly = false;
};

} // namespace Platform
