#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/DefaultServices.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SharedRandom.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SystemClock.h"

namespace {

using Platform::DefaultServicesOptions;
using Platform::Services;

TEST(DefaultServicesTest, InstallsTheRealServicesAndRemovesThemAgain) {
    PlatformTest::ServicesReset reset;
    PlatformTest::TempFolder folder;
    PlatformTest::ScopedEnvironment driver("SDL_AUDIODRIVER", std::string("dummy"));
    DefaultServicesOptions options;
    options.DataDir = (folder.Path() / "data").string();
    options.LogToStandardError = false;
    {
        auto services = Platform::InstallDefaultServices(options);
        ASSERT_TRUE(services->DataDirectory().has_value());
        EXPECT_EQ(*services->DataDirectory(), folder.Path() / "data");
        EXPECT_TRUE(services->PersistentPreferences());
        EXPECT_EQ(Services::DataFolder(), services->DataDirectory());
        EXPECT_NE(dynamic_cast<Platform::SqlitePreferenceStore*>(&Services::Preferences()), nullptr);
        EXPECT_NE(dynamic_cast<Platform::SystemClock*>(&Services::Clock()), nullptr);
        EXPECT_NE(dynamic_cast<Platform::SharedRandom*>(&Services::Random()), nullptr);
        EXPECT_FALSE(Services::Audio().IsSilent());

        Services::Preferences().SetString("PLAYER_PREF_PLAYER_PROFILE", "{}");
        ASSERT_TRUE(Services::Preferences().Save());
        Platform::Log::Info("DefaultServicesTest - into the file");
    }
    EXPECT_NE(PlatformTest::ReadFile(folder.Path() / "data" / "tavorine.log")
                  .find("DefaultServicesTest - into the file"),
              std::string::npos);
    // Back to the fallbacks: nothing of the database is visible any more.
    EXPECT_FALSE(Services::Preferences().HasKey("PLAYER_PREF_PLAYER_PROFILE"));
    EXPECT_TRUE(Services::Audio().IsSilent());
    EXPECT_FALSE(Services::DataFolder().has_value());

    auto again = Platform::InstallDefaultServices(options);
    EXPECT_EQ(Services::Preferences().GetString("PLAYER_PREF_PLAYER_PROFILE"), "{}");
}

TEST(DefaultServicesTest, UnusableFolderKeepsPreferencesInMemory) {
    PlatformTest::ServicesReset reset;
    PlatformTest::TempFolder folder;
    PlatformTest::WriteFile(folder.Path() / "file", "x");
    DefaultServicesOptions options;
    options.DataDir = (folder.Path() / "file").string();
    options.Audio = false;
    testing::internal::CaptureStderr();
    {
        auto services = Platform::InstallDefaultServices(options);
        EXPECT_FALSE(services->DataDirectory().has_value());
        EXPECT_FALSE(services->PersistentPreferences());
        EXPECT_NE(dynamic_cast<Platform::MemoryPreferenceStore*>(&Services::Preferences()), nullptr);
        Services::Preferences().SetString("k", "v");
        EXPECT_TRUE(Services::Preferences().Save());
        EXPECT_TRUE(Services::Audio().IsSilent());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("DataDirectory.Create - cannot create the data folder"), std::string::npos) << err;
    EXPECT_NE(err.find("DefaultServices.Install - preferences are kept in memory only"), std::string::npos)
        << err;
}

} // namespace
