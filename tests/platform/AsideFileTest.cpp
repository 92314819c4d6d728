/*
 * Checks how texts are put aside in files of their own, named after the key and the clock's
 * second. The data folder and the clock come from the global services, so the test sets them
 * between calls and a reset object guards that shared state.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/AsideFile.h"

using Platform::AsideFile;
using Platform::Services;

namespace {

// A clock that stands still makes both texts fall into the same second, which forces the second
// name to take the suffix -2.
class FixedTime final : public Platform::IClock {
public:
    std::int32_t TickCount() const override { return 0; }
    std::int64_t UnixTimeSeconds() const override { return 1700000000; }
    double MonotonicSeconds() const override { return 0.0; }
};

} // namespace

// Texts kept in the same second never overwrite one another; without a data folder nothing is
// written and the reason says so.
TEST(AsideFileTest, KeepsEachTextInAFileOfItsOwnBesideTheStore) {
    PlatformTest::ServicesReset reset;
    PlatformTest::TempFolder folder;
    std::string reason;
    EXPECT_FALSE(AsideFile::Keep("KEY", "text", reason).has_value());
    EXPECT_EQ(reason, "no data folder");

    Services::SetDataFolder(folder.Path());
    Services::SetClock(std::make_shared<FixedTime>());
    auto first = AsideFile::Keep("KEY", "first", reason);
    // The explicit length 7 keeps the zero byte in the middle; built from the bare literal, the
    // string would end after three characters.
    auto second = AsideFile::Keep("KEY", std::string("sec\0ond", 7), reason);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(*first, folder.Path() / "KEY.unreadable-1700000000");
    EXPECT_EQ(*second, folder.Path() / "KEY.unreadable-1700000000-2");
    EXPECT_EQ(PlatformTest::ReadFile(*first), "first");
    EXPECT_EQ(PlatformTest::ReadFile(*second), std::string("sec\0ond", 7));

    // This folder does not exist, so the call fails with a reason instead of creating it.
    Services::SetDataFolder(folder.Path() / "missing");
    EXPECT_FALSE(AsideFile::Keep("KEY", "text", reason).has_value());
    EXPECT_NE(reason.find("cannot create"), std::string::npos);
}
