/*
 * Installs the complete set of services and looks at them through the global Services access,
 * where the rest of a program would find them. The object returned by the install call owns the
 * installation, and its end puts the fallbacks back, so blocks in the tests mark how long the
 * services live. The three tests cover a usable folder, a path that cannot become a folder, and a
 * folder that can be read but not written.
 */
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
    // Declared first and so destroyed last, after the temporary folder and the environment
    // variable have been cleared up.
    PlatformTest::ServicesReset reset;
    PlatformTest::TempFolder folder;
    PlatformTest::ScopedEnvironment driver("SDL_AUDIODRIVER", std::string("dummy"));
    DefaultServicesOptions options;
    options.DataDir = (folder.Path() / "data").string();
    options.LogToStandardError = false;
    {
        // The services stay installed until this block ends, and the checks behind it depend on
        // that.
        auto services = Platform::InstallDefaultServices(options);
        ASSERT_TRUE(services->DataDirectory().has_value());
        EXPECT_EQ(*services->DataDirectory(), folder.Path() / "data");
        EXPECT_TRUE(services->PersistentPreferences());
        EXPECT_EQ(Services::DataFolder(), services->DataDirectory());
        // The casts look at the concrete classes, since the fallbacks answer through the same
        // interfaces.
        EXPECT_NE(dynamic_cast<Platform::SqlitePreferenceStore*>(&Services::Preferences()), nullptr);
        EXPECT_NE(dynamic_cast<Platform::SystemClock*>(&Services::Clock()), nullptr);
        EXPECT_NE(dynamic_cast<Platform::SharedRandom*>(&Services::Random()), nullptr);
        EXPECT_FALSE(Services::Audio().IsSilent());

        Services::Preferences().SetString("PLAYER_PREF_PLAYER_PROFILE", "{}");
        ASSERT_TRUE(Services::Preferences().Save());
        Platform::Log::Info("DefaultServicesTest - into the file");
    }
    // The log is read only after the block has ended, when the services that wrote it are gone.
    EXPECT_NE(PlatformTest::ReadFile(folder.Path() / "data" / "tavorine.log")
                  .find("DefaultServicesTest - into the file"),
              std::string::npos);
    // Back to the fallbacks: nothing of the database is visible any more.
    EXPECT_FALSE(Services::Preferences().HasKey("PLAYER_PREF_PLAYER_PROFILE"));
    EXPECT_TRUE(Services::Audio().IsSilent());
    EXPECT_FALSE(Services::DataFolder().has_value());

    auto again = Platform::InstallDefaultServices(options);
    // The fallback store did not have this key a moment ago, so the value must come from the
    // database that the first installation saved.
    EXPECT_EQ(Services::Preferences().GetString("PLAYER_PREF_PLAYER_PROFILE"), "{}");
}

TEST(DefaultServicesTest, UnusableFolderKeepsPreferencesInMemory) {
    PlatformTest::ServicesReset reset;
    PlatformTest::TempFolder folder;
    // A plain file where the folder should be makes creating it fail.
    PlatformTest::WriteFile(folder.Path() / "file", "x");
    DefaultServicesOptions options;
    options.DataDir = (folder.Path() / "file").string();
    options.Audio = false;
    // Capturing has to begin before the install call, because the expected lines are written while
    // it runs.
    testing::internal::CaptureStderr();
    {
        auto services = Platform::InstallDefaultServices(options);
        EXPECT_FALSE(services->DataDirectory().has_value());
        EXPECT_FALSE(services->PersistentPreferences());
        EXPECT_NE(dynamic_cast<Platform::MemoryPreferenceStore*>(&Services::Preferences()), nullptr);
        Services::Preferences().SetString("k", "v");
        // Save succeeds in memory too, so its result does not tell whether anything will last;
        // PersistentPreferences does.
        EXPECT_TRUE(Services::Preferences().Save());
        EXPECT_TRUE(Services::Audio().IsSilent());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("DataDirectory.Create - cannot create the data folder"), std::string::npos) << err;
    EXPECT_NE(err.find("DefaultServices.Install - preferences are kept in memory only"), std::string::npos)
        << err;
}

// A data folder that cannot be written: the saved preferences are read, changes live in memory,
// and the error line says that they will be lost.
TEST(DefaultServicesTest, ReadOnlyFolderIsReadButNotPersistent) {
    PlatformTest::ServicesReset reset;
    PlatformTest::TempFolder folder;
    DefaultServicesOptions options;
    options.DataDir = folder.Path().string();
    options.Audio = false;
    options.LogToStandardError = false;
    {
        // This first run, while the folder can still be written, puts the profile into the
        // database that the second run reads.
        auto services = Platform::InstallDefaultServices(options);
        Services::Preferences().SetString("PLAYER_PREF_PLAYER_PROFILE", "{}");
        ASSERT_TRUE(Services::Preferences().Save());
    }
    options.LogToStandardError = true;
    // The callback gathers its findings in one string, and the comparison is made outside once it
    // has returned.
    const std::string report = PlatformTest::RunWithoutWriteAccess(folder.Path(), [&] {
        testing::internal::CaptureStderr();
        std::string state;
        {
            auto services = Platform::InstallDefaultServices(options);
            // The state is read inside the block, because the stored profile is no longer
            // reachable after the services are removed.
            state = std::string(services->PersistentPreferences() ? "persistent" : "in memory") +
                    ", profile " + Services::Preferences().GetString("PLAYER_PREF_PLAYER_PROFILE");
        }
        const std::string err = testing::internal::GetCapturedStderr();
        // Each search gives one digit, so the expected ending 11 means that both lines were found
        // and is not the number eleven.
        auto has = [&](const char* text) { return err.find(text) != std::string::npos ? "1" : "0"; };
        return state + ", lines " + has("SqlitePreferenceStore.Open - the database cannot be written") +
               has("DefaultServices.Install - preferences are kept in memory only");
    });
    EXPECT_EQ(report, "in memory, profile {}, lines 11");
}

} // namespace
