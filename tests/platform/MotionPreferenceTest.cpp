/*
 * Checks both sources of the wish for less motion: a key in the toolkit's settings file, and a
 * system preference held for the whole process.
 */
#include "platform/MotionPreference.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

TEST(MotionPreference, TheToolkitsSettingsFileSaysWhetherAnimationsAreOff) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tavorine-motion-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const struct {
        const char* Text;
        bool Less;
    } cases[] = {
        {"[Settings]\ngtk-enable-animations=false\n", true},
        {"[Settings]\ngtk-enable-animations = 0\r\n", true},
        {"[Settings]\ngtk-theme-name=Adwaita\ngtk-enable-animations=true\n", false},
        {"[Settings]\ngtk-theme-name=Adwaita\n", false},
        {"gtk-enable-animations-extra=false\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        // Opening truncates the previous case's text, and the temporary stream closes at the end
        // of the statement, so the check reads exactly this case.
        std::ofstream(folder / "settings.ini") << c.Text;
        EXPECT_EQ(Platform::MotionPreference::SettingsFileSaysLess(folder / "settings.ini"), c.Less)
            << c.Text;
    }
    // No file, or a folder where the file would be, says nothing.
    EXPECT_FALSE(Platform::MotionPreference::SettingsFileSaysLess(folder / "missing.ini"));
    // A folder can be opened on Linux but not read, so this takes another path than the missing
    // file.
    EXPECT_FALSE(Platform::MotionPreference::SettingsFileSaysLess(folder));
    std::filesystem::remove_all(folder);

    Platform::MotionPreference::SetSystemPreference(true);
    EXPECT_TRUE(Platform::MotionPreference::SystemPrefersLess());
    Platform::MotionPreference::SetSystemPreference(false);
    EXPECT_FALSE(Platform::MotionPreference::SystemPrefersLess());
    // The preference outlives the test, so it is cleared for those that run later in the process.
    Platform::MotionPreference::SetSystemPreference(std::nullopt);
}

} // namespace
