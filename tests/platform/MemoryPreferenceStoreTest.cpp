/*
 * Follows one MemoryPreferenceStore through changes, saves and a forced failure, comparing its
 * current state with what was last saved.
 */
#include <gtest/gtest.h>

#include "platform/MemoryPreferenceStore.h"

namespace {

using Platform::MemoryPreferenceStore;

TEST(MemoryPreferenceStoreTest, SavedStateFollowsOnlySuccessfulSaves) {
    MemoryPreferenceStore store;
    store.SetString("a", "1");
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.SavedValue("a"), std::nullopt);
    EXPECT_EQ(store.SaveCount(), 0);

    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.SavedValue("a"), "1");
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_FALSE(store.HasUnsavedChanges());

    // The deletion is as unsaved as the new key, so the saved value of "a" is still the "1" from
    // before.
    store.SetString("a", "2");
    store.DeleteKey("a");
    store.SetString("b", "3");
    EXPECT_EQ(store.SavedValue("a"), "1");
    EXPECT_EQ(store.SavedValue("b"), std::nullopt);

    Platform::LogCapture log;
    // A failed save must leave the count, the saved values and the pending changes alone.
    store.SetSaveFails(true);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "MemoryPreferenceStore.Save"), 1);
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.SavedValue("a"), "1");
    EXPECT_TRUE(store.HasUnsavedChanges());

    // The same pending changes now go through without being made again.
    store.SetSaveFails(false);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(store.SavedValue("a"), std::nullopt);
    EXPECT_EQ(store.SavedValue("b"), "3");
    EXPECT_EQ(store.SaveCount(), 2);
}

} // namespace
