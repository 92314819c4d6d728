/*
 * Checks a store of text preferences kept in an SQLite file: changes are staged in memory, Save
 * commits them, and a new store on the same folder shows what really reached the disk. Open is
 * driven to its different outcomes: a working store, a fresh one after the old file was moved
 * aside, a read-only one, or null. Which outcome was taken is read from the returned store, the
 * captured log lines and the number of files moved aside. Two replacements for SQLite's default
 * file system layer count waits and imitate a full disk; they act only on connections opened while
 * they are installed, so they must be set up before the store is opened.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "TestSupport.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SqlitePreferenceStore;
using PlatformTest::TempFolder;

std::filesystem::path databaseIn(const TempFolder& folder) {
    return folder.Path() / SqlitePreferenceStore::FILE_NAME;
}

// Files in the folder whose name marks them as a database moved out of the way.
int movedAsideCount(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // A write-ahead log moved along with its database carries the same mark in its name;
        // without the second condition one move could count as two.
        if (name.find(".unreadable-") != std::string::npos && name.find("-wal") == std::string::npos) {
            ++count;
        }
    }
    return count;
}

int movedAsideCount(const TempFolder& folder) {
    return movedAsideCount(folder.Path());
}

TEST(SqlitePreferenceStoreTest, ReopenSeesSavedValuesOnly) {
    TempFolder folder;
    {
        auto store = SqlitePreferenceStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        store->SetString("kept", "1");
        store->SetString("deleted", "x");
        store->SetString("changed", "old");
        ASSERT_TRUE(store->Save());
        EXPECT_FALSE(store->HasUnsavedChanges());

        store->DeleteKey("deleted");
        store->SetString("changed", "new");
        ASSERT_TRUE(store->Save());

        // An overwrite, a new key and a deletion are left staged when the scope ends. None of them
        // may show after reopening, so destroying the store must not commit.
        store->SetString("kept", "unsaved");
        store->SetString("fresh", "unsaved");
        store->DeleteKey("changed");
        EXPECT_TRUE(store->HasUnsavedChanges());
    }
    auto store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("kept"), "1");
    EXPECT_FALSE(store->HasKey("deleted"));
    EXPECT_EQ(store->GetString("changed"), "new");
    EXPECT_FALSE(store->HasKey("fresh"));
}

TEST(SqlitePreferenceStoreTest, UsesWriteAheadLogAndCreatesMissingFolders) {
    TempFolder folder;
    const auto nested = folder.Path() / "a" / "b";
    {
        auto store = SqlitePreferenceStore::Open(nested);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->FilePath(), nested / SqlitePreferenceStore::FILE_NAME);
        store->SetString("k", "v");
        ASSERT_TRUE(store->Save());
    }
    // The journal mode is recorded in the database file itself, so a plain connection opened after
    // the store has closed still reports it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((nested / SqlitePreferenceStore::FILE_NAME).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

TEST(SqlitePreferenceStoreTest, FolderThatCannotExistGivesNoStore) {
    TempFolder folder;
    // A regular file stands where a folder is needed, so both the path itself and a path below it
    // must fail, with one log line each.
    PlatformTest::WriteFile(folder.Path() / "file", "x");
    LogCapture log;
    EXPECT_EQ(SqlitePreferenceStore::Open(folder.Path() / "file"), nullptr);
    EXPECT_EQ(SqlitePreferenceStore::Open(folder.Path() / "file" / "below"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "SqlitePreferenceStore.Open - cannot create the folder"), 2);
}

// One case of DamagedDatabaseTest. Name becomes the last part of the test's name, so it may hold
// only letters, digits and underscores, as GoogleTest requires.
struct DamagedFile {
    const char* Name;
    // Leaves something at the database's path.
    std::function<void(const std::filesystem::path&)> Damage;
};

// Leaves a sound database for a case to damage. The store closes on return, and closing the last
// connection moves the write-ahead log into the main file, so the damage hits the real content.
// The large value fills about 50 pages at SQLite's default page size of 4096 bytes, so cutting the
// file in half loses pages in use. A failed assertion here ends only this function, not the
// calling test.
void writeValidDatabase(const std::filesystem::path& file) {
    auto store = SqlitePreferenceStore::Open(file.parent_path());
    ASSERT_NE(store, nullptr);
    store->SetString("big", std::string(200 * 1024, 'b'));
    store->SetString("small", "s");
    ASSERT_TRUE(store->Save());
}

// The cases differ in how far SQLite gets with them: the header is wrong, the header is sound but
// pages are gone, the file is sound but its table has no key and value columns, or there is no
// file at all. The folder in the last case is not empty, so it cannot simply be removed like an
// empty one.
const DamagedFile DAMAGED_FILES[] = {
    {"Garbage",
     [](const std::filesystem::path& file) {
         std::string garbage;
         for (int i = 0; i < 300; ++i) {
             garbage += "this is not a database ";
         }
         PlatformTest::WriteFile(file, garbage);
     }},
    {"TruncatedDatabase",
     [](const std::filesystem::path& file) {
         writeValidDatabase(file);
         // The header stays intact and still states the old number of pages, so the loss shows
         // only when the size or the missing pages are looked at.
         std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
     }},
    {"OverwrittenHeader",
     [](const std::filesystem::path& file) {
         writeValidDatabase(file);
         std::string bytes = PlatformTest::ReadFile(file);
         // An SQLite header is 100 bytes long. Only that part is overwritten, with bytes that vary
         // (0xA5, 0xA4, 0xA7 and so on), while the pages behind it keep their data.
         for (std::size_t i = 0; i < 100 && i < bytes.size(); ++i) {
             bytes[i] = static_cast<char>(0xA5 ^ i);
         }
         PlatformTest::WriteFile(file, bytes);
     }},
    {"ForeignTable",
     [](const std::filesystem::path& file) {
         sqlite3* db = nullptr;
         sqlite3_open(file.c_str(), &db);
         // A valid database with the expected table name but other columns: unlike the shapes
         // carried over in a later test, it offers no key or value to read.
         sqlite3_exec(db, "CREATE TABLE preferences(name TEXT, setting INTEGER)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"FolderInItsPlace",
     [](const std::filesystem::path& file) { std::filesystem::create_directories(file / "x"); }},
};

// GoogleTest finds this function by the argument's type and prints the name in messages; otherwise
// it would dump the bytes of the struct.
void PrintTo(const DamagedFile& file, std::ostream* out) {
    *out << file.Name;
}

class DamagedDatabaseTest : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DamagedDatabaseTest, IsMovedAsideAndAFreshStoreWorks) {
    TempFolder folder;
    GetParam().Damage(databaseIn(folder));
    {
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "SqlitePreferenceStore.Open - unreadable database moved aside"),
                  1);
        EXPECT_EQ(movedAsideCount(folder), 1);
        // Two of the cases had stored this key before the damage, so finding it would mean the old
        // content was still in use.
        EXPECT_FALSE(store->HasKey("small"));
        store->SetString("after", "works");
        ASSERT_TRUE(store->Save());
    }
    // The second start must be silent: the replacement has the right shape and is not moved aside
    // again.
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("after"), "works");
    EXPECT_TRUE(log.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedDatabaseTest, ::testing::ValuesIn(DAMAGED_FILES),
                         [](const auto& info) { return std::string(info.param.Name); });

// A readable database whose preferences have another shape would fail at the first save: its
// values go into a fresh store of the right shape, the old file is kept aside, one line says so.
TEST(SqlitePreferenceStoreTest, ForeignTableShapesAreCarriedIntoAFreshStore) {
    // The first table has no unique key, the second preferences is a view, which SQLite does not
    // let be written directly, and the third demands a stamp that an insert of key and value alone
    // would not supply.
    const char* shapes[] = {
        "CREATE TABLE preferences(key TEXT, value TEXT); INSERT INTO preferences VALUES('a', '1'), ('b', "
        "'2');",
        "CREATE TABLE data(k TEXT, v TEXT); INSERT INTO data VALUES('a', '1'), ('b', '2');"
        "CREATE VIEW preferences AS SELECT k AS key, v AS value FROM data;",
        "CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL, stamp INTEGER NOT "
        "NULL);"
        "INSERT INTO preferences VALUES('a', '1', 7), ('b', '2', 8);",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        TempFolder top;
        // The old file is read through a URI: neither a folder name nor a path starting with two
        // slashes may add or change its parameters or its host.
        const std::filesystem::path folder("/" + (top.Path() / "odd ?mode=rwc&cache=shared#x%41").string());
        // Left unescaped in a URI, the # would cut off the rest of the path and %41 would be read
        // as the letter A, so another file would be looked for.
        std::filesystem::create_directories(folder);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / SqlitePreferenceStore::FILE_NAME).c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, shape, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        {
            LogCapture log;
            auto store = SqlitePreferenceStore::Open(folder);
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(log.Count(LogLevel::Error, "its readable values carried into a fresh one"), 1);
            EXPECT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(movedAsideCount(folder), 1);
            EXPECT_EQ(store->GetString("a"), "1");
            EXPECT_EQ(store->GetString("b"), "2");
            // The carried values are already committed to the fresh database, not merely staged
            // for the next Save.
            EXPECT_FALSE(store->HasUnsavedChanges());
            store->SetString("c", "3");
            EXPECT_TRUE(store->Save());
        }
        // Opening again shows that the carried value and the newly saved one are both on disk, and
        // that the carrying over happens only once.
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(folder);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("a"), "1");
        EXPECT_EQ(store->GetString("c"), "3");
        EXPECT_TRUE(log.Lines().empty());
    }
}

// A data folder that cannot be written still holds the player's game: it is read (whatever the
// shape of its table), changes are kept in memory, and nothing in the folder is touched.
TEST(SqlitePreferenceStoreTest, ReadOnlyFolderIsReadAndChangesStayInMemory) {
    // One database has the store's own table, the other a table without key constraints. The
    // second would normally be replaced by a fresh store, which cannot be done in a folder without
    // write access.
    const std::function<void(const TempFolder&)> fills[] = {
        [](const TempFolder& folder) {
            auto store = SqlitePreferenceStore::Open(folder.Path());
            ASSERT_NE(store, nullptr);
            store->SetString("game", "saved");
            ASSERT_TRUE(store->Save());
        },
        [](const TempFolder& folder) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(databaseIn(folder).c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db,
                                   "CREATE TABLE preferences(key TEXT, value TEXT);"
                                   "INSERT INTO preferences VALUES('game', 'saved');",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        },
    };
    for (const auto& fill : fills) {
        TempFolder folder;
        fill(folder);
        // The findings come back as one string and are compared outside, so a single mismatch
        // shows the whole state of the store.
        const std::string report = PlatformTest::RunWithoutWriteAccess(folder.Path(), [&] {
            LogCapture log;
            auto store = SqlitePreferenceStore::Open(folder.Path());
            if (store == nullptr) {
                return std::string("no store");
            }
            store->SetString("game", store->GetString("game") + " then changed");
            const bool saved = store->Save();
            std::string report = "read " + std::string(store->IsReadOnly() ? "only" : "write") + ", game " +
                                 store->GetString("game") + ", saved " + (saved ? "yes" : "no") +
                                 ", staged " + (store->HasUnsavedChanges() ? "yes" : "no") + ", lines " +
                                 std::to_string(log.Lines().size());
            // The first log line is added only when the expected message is not there exactly
            // once. This makes the comparison below fail and shows what was logged instead.
            if (log.Count(LogLevel::Error, "SqlitePreferenceStore.Open - the database cannot be written") !=
                1) {
                report += " : " + (log.Lines().empty() ? std::string() : log.Lines()[0].Text);
            }
            return report;
        });
        EXPECT_EQ(report, "read only, game saved then changed, saved no, staged yes, lines 1");
        EXPECT_EQ(movedAsideCount(folder), 0);
    }
}

TEST(SqlitePreferenceStoreTest, EmptyFileIsAnEmptyDatabase) {
    TempFolder folder;
    // SQLite takes a file of zero bytes for a new database, so it must not be treated as damage.
    PlatformTest::WriteFile(databaseIn(folder), "");
    LogCapture log;
    auto store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(movedAsideCount(folder), 0);
}

// A database another program holds locked is the player's data: it is left where it is.
TEST(SqlitePreferenceStoreTest, LockedDatabaseIsNotMovedAside) {
    TempFolder folder;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databaseIn(folder).c_str(), &other), SQLITE_OK);
    // The rollback journal is chosen first because under a write-ahead log an exclusive
    // transaction would still let others read. With it, the open transaction shuts out readers
    // too, and Open can learn nothing about the file.
    ASSERT_EQ(
        sqlite3_exec(other,
                     "PRAGMA journal_mode=DELETE; CREATE TABLE preferences(key TEXT PRIMARY KEY NOT NULL, "
                     "value TEXT NOT NULL); INSERT INTO preferences VALUES('k', 'v'); BEGIN EXCLUSIVE; "
                     "INSERT INTO preferences VALUES('k2', 'v2');",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    {
        LogCapture log;
        EXPECT_EQ(SqlitePreferenceStore::Open(folder.Path()), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "SqlitePreferenceStore.Open - cannot use the database"), 1);
        EXPECT_EQ(movedAsideCount(folder), 0);
    }
    // Ending the transaction drops k2 and frees the file; the same path must then open with the
    // committed value.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    auto store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("k"), "v");
}

// Counts the waits of every connection opened while it is installed as the default file system
// layer: a busy timeout sleeps through it.
class SleepCounter {
public:
    // Starts from a copy of the default layer, so that everything but the name and the sleep call
    // behaves as before. SQLite keeps a pointer to the registered structure, which therefore has
    // to stay at its address until it is unregistered.
    SleepCounter() : base(sqlite3_vfs_find(nullptr)) {
        counting = *base;
        counting.zName = "tavorine-sleep-counter";
        // SQLite takes a plain function pointer here, so the lambda can capture nothing and
        // reaches the object through the static pointer. That allows one counter at a time. The
        // real sleep still happens, on the base layer.
        counting.xSleep = [](sqlite3_vfs*, int microseconds) {
            ++sleeps;
            return active->base->xSleep(active->base, microseconds);
        };
        // Set before registering, so that a sleep arriving through the new layer finds its object.
        active = this;
        sleeps = 0;
        sqlite3_vfs_register(&counting, 1);
    }
    // The base layer becomes the default again before this one is taken out. Connections opened
    // through the counter must be closed by then, as they go on using its structure.
    ~SleepCounter() {
        sqlite3_vfs_register(base, 1);
        sqlite3_vfs_unregister(&counting);
        active = nullptr;
    }
    // A copy would not be the structure SQLite has registered, and its destructor would still
    // change the registration.
    SleepCounter(const SleepCounter&) = delete;
    SleepCounter& operator=(const SleepCounter&) = delete;

    int Sleeps() const { return sleeps; }

private:
    static inline SleepCounter* active = nullptr;
    static inline int sleeps = 0;
    sqlite3_vfs* base;
    sqlite3_vfs counting{};
};

// While installed as the default file system layer, the disk is full: every write fails and the
// shared-memory file of the write-ahead log cannot grow. Reads work.
class FullDisk {
public:
    FullDisk() : base(sqlite3_vfs_find(nullptr)) {
        full = *base;
        full.zName = "tavorine-full-disk";
        // SQLite allocates this many bytes for each file it opens, so there must be room for this
        // layer's part and the base layer's part behind it. With 8-byte pointers File takes 16
        // bytes, and the base's file starts at offset 16.
        full.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        full.xOpen = &FullDisk::open;
        active = this;
        sqlite3_vfs_register(&full, 1);
    }
    ~FullDisk() {
        sqlite3_vfs_register(base, 1);
        sqlite3_vfs_unregister(&full);
        active = nullptr;
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    // The base layer's file lies right behind this one.
    struct File {
        // Must stay the first member: SQLite hands over a pointer to it, and real() casts that
        // pointer back to File.
        sqlite3_file Base;
        sqlite3_file* Real;
    };
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real; }

    // Opens the file through the base layer and puts METHODS in front of it, so later calls arrive
    // here first. Opening itself still succeeds; the full disk shows only on writing.
    static int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* own = reinterpret_cast<File*>(file);
        own->Real = reinterpret_cast<sqlite3_file*>(own + 1);
        // SQLite calls xClose whenever this pointer is set, even after a failed open, so it must
        // not keep a chance value from the raw memory.
        own->Base.pMethods = nullptr;
        sqlite3_vfs* base = active->base;
        const int code = base->xOpen(base, name, own->Real, flags, outFlags);
        // The base layer may ask to be closed even when its open failed. Copying its choice keeps
        // the two in step: closed if it set its methods, left alone otherwise.
        if (own->Real->pMethods != nullptr) {
            own->Base.pMethods = &METHODS;
        }
        return code;
    }

    // The entries follow the member order of sqlite3_io_methods. Version 2 is needed for the
    // shared-memory calls, without which a write-ahead log could not be used in the normal way.
    // Writing answers SQLITE_FULL and mapping shared memory SQLITE_IOERR_SHMSIZE, while the other
    // calls go to the base layer with its own file. The two null entries are the memory-mapping
    // calls of version 3, which SQLite does not use at version 2.
    static constexpr sqlite3_io_methods METHODS = {
        2,
        [](sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); },
        [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
            return real(f)->pMethods->xRead(real(f), data, amount, offset);
        },
        [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; },
        [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); },
        [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
        [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
        [](sqlite3_file* f, int level) { return real(f)->pMethods->xLock(real(f), level); },
        [](sqlite3_file* f, int level) { return real(f)->pMethods->xUnlock(real(f), level); },
        [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
        [](sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); },
        [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
        [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
        [](sqlite3_file*, int, int, int, void volatile**) { return SQLITE_IOERR_SHMSIZE; },
        [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        },
        [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
        [](sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); },
        nullptr,
        nullptr,
    };

    static inline FullDisk* active = nullptr;
    sqlite3_vfs* base;
    sqlite3_vfs full{};
};

// A full disk at start must not hide the saved game: the store is read, and this run's changes
// stay in memory, as for a folder that cannot be written.
TEST(SqlitePreferenceStoreTest, AFullDiskAtStartIsReadAndChangesStayInMemory) {
    TempFolder folder;
    {
        // The game is saved and the store closed while the disk still works, so the next scope
        // starts from a complete database.
        auto store = SqlitePreferenceStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        store->SetString("game", "saved");
        ASSERT_TRUE(store->Save());
    }
    {
        // Declared before the store so that it is destroyed after it: the store's connection needs
        // this layer until it closes.
        FullDisk full;
        LogCapture log;
        auto store = SqlitePreferenceStore::Open(folder.Path());
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->IsReadOnly());
        EXPECT_EQ(store->GetString("game"), "saved");
        EXPECT_EQ(log.Count(LogLevel::Error, "SqlitePreferenceStore.Open - the database cannot be written"),
                  1);
        store->SetString("game", "changed");
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(store->GetString("game"), "changed");
        EXPECT_EQ(movedAsideCount(folder), 0);
    }
    // With the full disk gone the old value is back, so the refused Save left no trace in the
    // file.
    auto store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("game"), "saved");
}

// A commit refused because another program holds the write lock fails at once, without waiting
// for the lock, and keeps the changes staged for the next Save; a lasting lock is logged once.
TEST(SqlitePreferenceStoreTest, LockedSaveFailsAtOnceAndKeepsChangesStaged) {
    TempFolder folder;
    // Installed before the store is opened and destroyed after it, so it covers the store's
    // connection for its whole life.
    SleepCounter sleeps;
    auto store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    store->SetString("k", "1");
    ASSERT_TRUE(store->Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(databaseIn(folder).c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, without writing anything. The store can still read, and only
    // its commit is refused.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetString("k", "2");
    // This key was never stored; its staged deletion must not stop the later Save from succeeding.
    store->DeleteKey("gone");
    {
        LogCapture log;
        EXPECT_FALSE(store->Save());
        // The value changes between two refused saves, so the commit that succeeds in the end has
        // to write 3 and not the 2 of the first attempt.
        store->SetString("k", "3");
        EXPECT_FALSE(store->Save());
        EXPECT_EQ(log.Count(LogLevel::Error, "SqlitePreferenceStore.Save - commit failed"), 1);
    }
    // The count runs from the start of the test, so opening the store and the first Save did not
    // wait either.
    EXPECT_EQ(sleeps.Sleeps(), 0);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_EQ(store->GetString("k"), "3");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    {
        LogCapture log;
        ASSERT_TRUE(store->Save());
        EXPECT_EQ(log.Count(LogLevel::Info, "SqlitePreferenceStore.Save - staged changes committed"), 1);
    }
    // The old store is closed first; a plain assignment would open the second one while the first
    // was still alive.
    store.reset();
    store = SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetString("k"), "3");
}

} // namespace
