/*
 * Checks how the data folder is chosen and then created. Choose works on the values it is given,
 * so a table covers the order of option, XDG_DATA_HOME and HOME without touching the environment.
 * Resolve reads the real variables and makes the folder, so its tests work inside a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/DataDirectory.h"

namespace {

using Platform::DataDirectory;

// A null pointer stands for a variable that is not set and an empty string for one that is set to
// nothing. Expected without a value means that no folder can be chosen.
struct Choice {
    const char* Name;
    std::string Option;
    const char* XdgDataHome;
    const char* Home;
    std::optional<std::string> Expected;
};

// A relative path is kept when it comes from the option but passed over when it comes from
// XDG_DATA_HOME, which then falls back to HOME.
const Choice CHOICES[] = {
    {"OptionWinsOverAll", "/opt/data", "/xdg", "/home/p", "/opt/data"},
    {"RelativeOptionKept", "saves", "/xdg", "/home/p", "saves"},
    {"XdgDataHome", "", "/xdg", "/home/p", "/xdg/tavorine"},
    {"XdgUnset", "", nullptr, "/home/p", "/home/p/.local/share/tavorine"},
    {"XdgEmpty", "", "", "/home/p", "/home/p/.local/share/tavorine"},
    {"XdgRelativeIgnored", "", "relative/xdg", "/home/p", "/home/p/.local/share/tavorine"},
    {"NothingKnown", "", nullptr, nullptr, std::nullopt},
    {"OnlyRelativeXdg", "", "relative", "", std::nullopt},
};

// GoogleTest finds this function through the namespace of Choice and prints the row's name in its
// messages instead of raw bytes.
void PrintTo(const Choice& choice, std::ostream* out) {
    *out << choice.Name;
}

class DataDirectoryChoiceTest : public ::testing::TestWithParam<Choice> {};

TEST_P(DataDirectoryChoiceTest, ChoosesTheFolder) {
    const Choice& c = GetParam();
    auto chosen = DataDirectory::Choose(c.Option, c.XdgDataHome, c.Home);
    if (c.Expected) {
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->string(), *c.Expected);
    } else {
        EXPECT_FALSE(chosen.has_value());
    }
}

// The row names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, DataDirectoryChoiceTest, ::testing::ValuesIn(CHOICES),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DataDirectoryTest, ResolveReadsTheEnvironmentAndCreatesTheFolder) {
    PlatformTest::TempFolder folder;
    {
        PlatformTest::ScopedEnvironment xdg("XDG_DATA_HOME", (folder.Path() / "xdg").string());
        auto resolved = DataDirectory::Resolve("");
        ASSERT_TRUE(resolved.has_value());
        EXPECT_EQ(*resolved, folder.Path() / "xdg" / "tavorine");
        EXPECT_TRUE(std::filesystem::is_directory(*resolved));
    }
    {
        // XDG_DATA_HOME has to be removed here, or a value from the machine running the test would
        // win over HOME.
        PlatformTest::ScopedEnvironment xdg("XDG_DATA_HOME", std::nullopt);
        PlatformTest::ScopedEnvironment home("HOME", (folder.Path() / "home").string());
        auto resolved = DataDirectory::Resolve("");
        ASSERT_TRUE(resolved.has_value());
        EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "home" / ".local" / "share" / "tavorine"));
    }
    // Neither a nor b exists yet, so the missing parent has to be created too.
    auto given = DataDirectory::Resolve((folder.Path() / "a" / "b").string());
    ASSERT_TRUE(given.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "a" / "b"));
}

TEST(DataDirectoryTest, FolderThatCannotBeCreatedIsReported) {
    PlatformTest::TempFolder folder;
    // A plain file takes the place of the folder: once as the target itself and once as its
    // parent. Each attempt logs one error, which gives the count of 2.
    PlatformTest::WriteFile(folder.Path() / "file", "x");
    Platform::LogCapture log;
    EXPECT_FALSE(DataDirectory::Resolve((folder.Path() / "file").string()).has_value());
    EXPECT_FALSE(DataDirectory::Resolve((folder.Path() / "file" / "below").string()).has_value());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "DataDirectory.Create - cannot create the data folder"),
              2);
}

} // namespace
