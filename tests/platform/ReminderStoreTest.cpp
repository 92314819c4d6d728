/*
 * Exercises a store that keeps reminders as files in one folder, through its own calls and through
 * files written beside them. A reminder goes in under an id, waits in due order, is claimed once,
 * and is then marked as shown with a number or dropped. Each check counts what the earlier calls
 * left behind, so the order of calls matters.
 */
#include "platform/ReminderStore.h"

#include <gtest/gtest.h>

#include "platform/TestSupport.h"

using Platform::ReminderStore;
using PlatformTest::TempFolder;
using PlatformTest::WriteFile;

namespace {

ReminderStore::Reminder reminder(const std::string& id, std::int64_t due) {
    // Quotes, a line break, an accented letter and a percent escape check that every text survives
    // the trip through the file.
    return {id, due, "Tavorine", "Title \"quoted\"", "Débloquez\nla suite", "file:///a%20b.png", ""};
}

} // namespace

TEST(ReminderStore, KeepsRemindersSoonestFirstAndSkipsWhatDoesNotRead) {
    TempFolder folder;
    ReminderStore store(folder.Path() / "reminders");
    EXPECT_TRUE(store.Pending().empty()) << "no folder yet";
    ASSERT_TRUE(store.Add(reminder("200-1-1", 200)));
    ASSERT_TRUE(store.Add(reminder("100-1-2", 100)));
    for (const char* bad : {"../x", "a b", "", "a/b"}) {
        EXPECT_FALSE(store.Add(reminder(bad, 1))) << bad;
    }
    // Three files to skip: broken JSON, an Id that differs from the file name, and a reminder
    // without Due.
    WriteFile(folder.Path() / "reminders" / "300-1-3.pending", "{not json");
    WriteFile(folder.Path() / "reminders" / "400-1-4.pending", R"({"Id":"someone-else","Due":1})");
    WriteFile(folder.Path() / "reminders" / "500-1-5.pending", R"({"Id":"500-1-5"})");
    const std::vector<ReminderStore::Reminder> pending = store.Pending();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0], reminder("100-1-2", 100)) << "texts come back as written";
    EXPECT_EQ(pending[1].Id, "200-1-1");
}

TEST(ReminderStore, AReminderIsClaimedOnceAndCancelRemovesEverything) {
    TempFolder folder;
    ReminderStore store(folder.Path());
    ASSERT_TRUE(store.Add(reminder("100-1-1", 100)));
    ASSERT_TRUE(store.Add(reminder("200-1-2", 200)));
    ASSERT_TRUE(store.Add(reminder("300-1-3", 300)));
    EXPECT_TRUE(store.Claim("100-1-1"));
    EXPECT_FALSE(store.Claim("100-1-1")) << "a second show finds it taken";
    store.MarkShown("100-1-1", 41);
    EXPECT_TRUE(store.Claim("200-1-2"));
    store.Drop("200-1-2");
    EXPECT_EQ(store.ShownIds(), std::vector<std::uint32_t>{41});
    EXPECT_EQ(store.Pending().size(), 1u);

    store.ForgetShownBefore(100);
    EXPECT_EQ(store.ShownIds().size(), 1u) << "due at 100 is not before 100";
    // Only the id still pending is returned, though the shown one is cleared too.
    EXPECT_EQ(store.RemoveAll(), std::vector<std::string>{"300-1-3"});
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_TRUE(store.ShownIds().empty());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}
