/*
 * Follows reminders through the folder that holds them, one file each, named after the id. A
 * reminder waits as ".pending" until it is claimed; it is then either marked as shown, which keeps
 * the notification's id in a ".shown" file, or dropped. The tests also put files, links and pipes
 * of their own in the folder to see that the store passes over them, and check the text form by
 * itself through Write and Read.
 */
#include "platform/ReminderStore.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/TestSupport.h"

using Platform::ReminderStore;
using PlatformTest::ReadFile;
using PlatformTest::TempFolder;
using PlatformTest::WriteFile;

namespace {

// Quotes, a backslash, an accented letter and percent escapes are there to show that texts survive
// being written and read.
ReminderStore::Reminder reminder(const std::string& id, std::int64_t due) {
    return {id, due, "Tavorine", "Title \"quoted\"", "Débloquez la suite \\o/", "file:///a%20b.png", ""};
}

} // namespace

TEST(ReminderStore, KeepsRemindersSoonestFirstAndSkipsWhatDoesNotRead) {
    TempFolder folder;
    ReminderStore store(folder.Path() / "reminders");
    EXPECT_TRUE(store.Pending().empty()) << "no folder yet";
    ASSERT_TRUE(store.Add(reminder("200-1-1", 200)));
    // Added after the later one, so the order checked below must come from the due time and not
    // from the order of adding.
    ASSERT_TRUE(store.Add(reminder("100-1-2", 100)));
    // The id becomes part of a file name, so separators, spaces and an empty id are turned down
    // before anything is written.
    for (const char* bad : {"../x", "a b", "", "a/b"}) {
        EXPECT_FALSE(store.Add(reminder(bad, 1))) << bad;
    }
    // Three ways not to read: no JSON at all, an id that differs from the file's name, and a
    // missing due time.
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
    // A dropped reminder leaves nothing behind: it is neither waiting nor among the shown ids, so
    // only 41 is listed next and only the third reminder still waits.
    store.Drop("200-1-2");
    EXPECT_EQ(store.ShownIds(), std::vector<std::uint32_t>{41});
    EXPECT_EQ(store.Pending().size(), 1u);

    store.ForgetShownBefore(100);
    EXPECT_EQ(store.ShownIds().size(), 1u) << "due at 100 is not before 100";
    // The list names just the reminders that were still waiting, although the shown one is removed
    // as well.
    EXPECT_EQ(store.RemoveAll(), std::vector<std::string>{"300-1-3"});
    EXPECT_TRUE(store.Pending().empty());
    EXPECT_TRUE(store.ShownIds().empty());
    // Catches leftovers that neither list would report, such as a file kept from the claim.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// A pipe would keep the open waiting for a writer, a device or a huge file would be read without
// end: the game's start (which cancels reminders) and the timer's run both read this folder.
TEST(ReminderStore, WhatIsNotASmallRegularFileIsPassedOverWithoutWaitingOrReadingIt) {
    TempFolder folder;
    const std::filesystem::path reminders = folder.Path() / "reminders";
    ReminderStore store(reminders);
    ASSERT_TRUE(store.Add(reminder("100-1-1", 100)));
    ASSERT_TRUE(store.Claim("100-1-1"));
    store.MarkShown("100-1-1", 7);
    ASSERT_TRUE(store.Add(reminder("200-1-2", 200)));
    for (const char* extension : {".pending", ".shown"}) {
        const std::string name = std::string("30") + (extension[1] == 'p' ? "1" : "2");
        // Gives the two kinds different ids, 301-1-1.pending and 302-1-1.shown for example, so
        // that no odd file shares an id with another kind or with the good reminders.
        ASSERT_EQ(mkfifo((reminders / (name + "-1-1" + extension)).c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", reminders / (name + "-1-2" + extension));
        // Sparse: far beyond any memory, taking no room on the disk.
        const std::filesystem::path huge = reminders / (name + "-1-3" + extension);
        WriteFile(huge, "");
        // 5 GiB in length; a reader that trusted the size would try to take it all into memory.
        std::filesystem::resize_file(huge, 5ull << 30);
        // One byte over the limit, the smallest size that has to be refused.
        WriteFile(reminders / (name + "-1-4" + extension),
                  std::string(ReminderStore::MAX_FILE_BYTES + 1, ' '));
    }
    const std::vector<ReminderStore::Reminder> pending = store.Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.front().Id, "200-1-2");
    EXPECT_EQ(store.ShownIds(), std::vector<std::uint32_t>{7});
    // The good 200-1-2 and the four odd ".pending" entries: removal goes by name, so it also
    // clears what cannot be read.
    EXPECT_EQ(store.RemoveAll().size(), 5u) << "all that is named as waiting goes";
}

TEST(ReminderStore, TheReaderTakesOnlyTheStoredFormWithADueTimeInRangeAndPlainTexts) {
    const ReminderStore::Reminder good{"60-1-1",
                                       1767225600,
                                       "Tavorine",
                                       "Tavorine",
                                       "Débloquez la prochaine animation solitaire",
                                       "file:///d/icons/small_0.png",
                                       ""};
    const std::string written = ReminderStore::Write(good);
    EXPECT_EQ(ReminderStore::Read(written), good);
    // Replaces the first match only, which is why the title case includes the key: "Tavorine"
    // alone would hit an earlier field. The expectation makes a case fail if the written form no
    // longer holds the text it means to change.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = written;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // The due time may run from 0 to 4294967295, the largest 32-bit value, and one more is
    // refused. The control characters are written as JSON escapes, so the file itself looks plain
    // and only the decoded text gives them away.
    const struct {
        const char* What;
        std::string Text;
        bool Reads;
    } cases[] = {
        {"the due time at the end of the range", with("1767225600", "4294967295"), true},
        {"the due time at zero", with("1767225600", "0"), true},
        {"a due time beyond every integer", with("1767225600", "1e300"), false},
        {"a due time below every integer", with("1767225600", "-1e300"), false},
        {"a due time past the range", with("1767225600", "4294967296"), false},
        {"a negative due time", with("1767225600", "-1"), false},
        {"a due time with a fraction", with("1767225600", "1767225600.5"), false},
        {"a due time as text", with("1767225600", "\"1767225600\""), false},
        {"no due time", with("\"Due\":1767225600,", ""), false},
        {"markup in the body", with("Débloquez", "<b>Débloquez</b>"), false},
        {"an entity in the title", with("\"Title\":\"Tavorine", "\"Title\":\"&lt;Tavorine"), false},
        {"a line break", with("Débloquez", "D\\nbloquez"), false},
        {"a control character", with("Débloquez", "D\\u0007bloquez"), false},
        {"a hidden NUL", with("Débloquez", "D\\u0000bloquez"), false},
        {"a C1 control", with("Débloquez", "D\\u0085bloquez"), false},
        {"a lone surrogate", with("Débloquez", "D\\ud800bloquez"), false},
        {"a text too long", with("Débloquez", std::string(ReminderStore::MAX_TEXT_BYTES, 'a')), false},
        {"a text that is a number", with("\"Tavorine\",\"Title\"", "7,\"Title\""), false},
        {"a bad id", with("60-1-1", "../x"), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReminderStore::Read(c.Text).has_value(), c.Reads) << c.What << ": " << c.Text;
    }
}

// Five starts within a minute: one reminder waits, and the ids of those it replaced come back so
// that their timers can go too.
TEST(ReminderStore, AReplacingReminderIsTheOnlyOneLeftWaiting) {
    TempFolder folder;
    ReminderStore store(folder.Path());
    std::vector<std::string> replaced;
    for (int start = 1; start <= 5; ++start) {
        const std::string id = std::to_string(100 + start) + "-" + std::to_string(start) + "-1";
        // An empty optional means failure, while the first start gets an empty list because
        // nothing was waiting yet.
        const auto removed = store.Replace(reminder(id, 100 + start));
        ASSERT_TRUE(removed.has_value());
        replaced.insert(replaced.end(), removed->begin(), removed->end());
    }
    ASSERT_EQ(store.Pending().size(), 1u);
    EXPECT_EQ(store.Pending().front().Id, "105-5-1");
    // One id comes back from each of the last four starts, in order, and the fifth reminder is the
    // one left.
    EXPECT_EQ(replaced, (std::vector<std::string>{"101-1-1", "102-2-1", "103-3-1", "104-4-1"}));
}

// Whatever stands at a temporary name beside a kept file (here at the name an earlier version
// used) is neither written through nor reused.
TEST(ReminderStore, FilesAreNotWrittenThroughALinkAtATemporaryName) {
    TempFolder folder;
    const std::filesystem::path victim = folder.Path() / "victim";
    WriteFile(victim, "mine");
    ReminderStore store(folder.Path() / "reminders");
    // Made by hand because the links must be in place before the store writes its first file.
    std::filesystem::create_directories(store.Folder());
    const std::string pid = std::to_string(getpid());
    for (const char* name : {"100-1-1.pending", "100-1-1.shown"}) {
        std::filesystem::create_symlink(victim, store.Folder() / (std::string(name) + ".tmp" + pid));
    }
    ASSERT_TRUE(store.Add(reminder("100-1-1", 100)));
    ASSERT_TRUE(store.Claim("100-1-1"));
    store.MarkShown("100-1-1", 9);
    // Had a write followed one of the links, the text here would have changed.
    EXPECT_EQ(ReadFile(victim), "mine");
    EXPECT_EQ(store.ShownIds(), std::vector<std::uint32_t>{9});
    // symlink_status does not follow links, so a link left at the final name would fail here even
    // if it led to a regular file.
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::symlink_status(store.Folder() / "100-1-1.shown")));
}

TEST(ReminderStore, OneProcessAtATimeIsTheWaitingRun) {
    TempFolder folder;
    ReminderStore store(folder.Path() / "reminders");
    EXPECT_FALSE(store.HasWaitingRun());
    {
        // The returned value holds the claim for as long as it lives, so the inner block decides
        // when it is let go.
        auto waiting = store.BecomeWaitingRun();
        ASSERT_TRUE(waiting.has_value());
        EXPECT_TRUE(store.HasWaitingRun());
        // A second store on the same folder is refused even within this process, so the claim
        // belongs to the folder and not to one store object.
        EXPECT_FALSE(ReminderStore(store.Folder()).BecomeWaitingRun().has_value());
    }
    EXPECT_FALSE(store.HasWaitingRun()) << "let go when it ends";
    EXPECT_TRUE(store.BecomeWaitingRun().has_value());
    EXPECT_TRUE(store.Pending().empty()) << "the lock is not a reminder";
}
