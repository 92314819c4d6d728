// What every preference store must do, run against the memory store and the SQLite store alike.
#include <gtest/gtest.h>

#include <type_traits>

#include "TestSupport.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

using Platform::IPreferenceStore;

struct MemoryStoreMaker {
    std::unique_ptr<IPreferenceStore> Make() { return std::make_unique<Platform::MemoryPreferenceStore>(); }
};

// Holds the folder so that the database has a place of its own for as long as the maker lives.
struct SqliteStoreMaker {
    PlatformTest::TempFolder folder;
    std::unique_ptr<IPreferenceStore> Make() { return Platform::SqlitePreferenceStore::Open(folder.Path()); }
};

// Runs the tests below once for each maker type, with a new store for each test. They see just the
// interface, so a further store needs only a maker and an entry in Makers.
template <typename Maker> class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = maker.Make();
        ASSERT_NE(store, nullptr);
    }
    // Declared before the store and so destroyed after it: the SQLite store is gone before its
    // folder is removed.
    Maker maker;
    std::unique_ptr<IPreferenceStore> store;
};

using Makers = ::testing::Types<MemoryStoreMaker, SqliteStoreMaker>;
// Gives the two variants readable names in the test output instead of plain indexes.
struct MakerNames {
    template <typename T> static std::string GetName(int) {
        return std::is_same_v<T, MemoryStoreMaker> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(PreferenceStoreTest, Makers, MakerNames);

TYPED_TEST(PreferenceStoreTest, ChangesAreVisibleBeforeSave) {
    // Written with this-> because the base class depends on the template parameter, so a bare name
    // would not be found.
    IPreferenceStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
    EXPECT_EQ(store.GetString("a"), "");

    store.SetString("a", "1");
    store.SetString("a", "2");
    store.SetString("empty", "");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "fallback"), "2");
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty string that was set is a value, not a missing key, so the fallback must not appear.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");

    store.DeleteKey("a");
    // Deleting a key that was never set has to be harmless.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("a", "fallback"), "fallback");
}

TYPED_TEST(PreferenceStoreTest, SaveKeepsTheViewAndAnyBytes) {
    IPreferenceStore& store = *this->store;
    // The explicit length, 3 + 1 + 6 = 10, keeps the NUL and what follows it.
    const std::string awkward =
        std::string("nul\0inside", 10) + "\xff\xfe not utf-8 ' \" ; DROP TABLE preferences; --";
    const std::string big(450 * 1024, 'x');
    store.SetString("awkward", awkward);
    store.SetString("big", big);
    store.SetString("key with 'quotes'", "v");
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.Save()); // nothing left to write
    EXPECT_EQ(store.GetString("awkward"), awkward);
    EXPECT_EQ(store.GetString("big"), big);
    EXPECT_EQ(store.GetString("key with 'quotes'"), "v");
}

} // namespace
