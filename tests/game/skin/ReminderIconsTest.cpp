/*
 * Checks the reminder pictures first in memory, by sampling and counting pixels, and then on disk,
 * by loading back what Write put in a folder. The disk tests also look at the folder itself: which
 * entries are left and whether links in it were followed.
 */
#include "content/ReminderIcons.h"

#include <gtest/gtest.h>

#include "engine/render/PictureFile.h"
#include "game/skin/PixelProbe.h"
#include "platform/TestSupport.h"

using Content::ReminderIcons;
using namespace SkinTest;

TEST(ReminderIcons, TheMarkIsACardOnTheFeltWithRoundedCorners) {
    const struct {
        const char* What;
        Engine::Picture Picture;
        int Size;
        bool Black;
    } cases[] = {{"small", ReminderIcons::DrawSmall(), ReminderIcons::SMALL_SIZE, false},
                 {"large", ReminderIcons::DrawLarge(), ReminderIcons::LARGE_SIZE, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const Engine::Picture& p = c.Picture;
        ASSERT_EQ(p.Width(), c.Size);
        ASSERT_EQ(p.Height(), c.Size);
        EXPECT_EQ(At(p, 0, 0).A, 0) << "a rounded corner";
        EXPECT_EQ(At(p, c.Size - 1, c.Size - 1).A, 0);
        // A point in the middle of the top edge, a twentieth of the way down; at a size of 64 that
        // is (32, 3), above the card.
        const Rgba felt = At(p, c.Size / 2, c.Size / 20);
        EXPECT_TRUE(felt.A == 255 && felt.G > felt.R && felt.G > felt.B) << "felt at the top edge";
        const Box all{0, 0, c.Size, c.Size};
        // The threshold is one percent of the area, 40 pixels at a size of 64, so a few stray edge
        // pixels do not pass for a heart.
        EXPECT_GT(Count(p, all, IsRedInk), c.Size * c.Size / 100) << "a heart";
        // Comparing with the flag tests both ways: the large picture must have enough black ink
        // and the small one must not.
        EXPECT_EQ(Count(p, all, IsBlackInk) > c.Size * c.Size / 100, c.Black) << "a spade only on the large";
    }
}

TEST(ReminderIcons, WritesBothPicturesAsTheNamesTheReminderUses) {
    PlatformTest::TempFolder folder;
    // Neither data nor icons exists yet, so Write has to create both levels.
    const std::filesystem::path icons = folder.Path() / "data" / "icons";
    ASSERT_TRUE(ReminderIcons::Write(icons));
    ASSERT_TRUE(ReminderIcons::Write(icons)) << "and again over the old ones";
    for (const auto& [name, size] : {std::pair{"small_0.png", 64}, std::pair{"large_0.png", 256}}) {
        auto loaded = Engine::PictureFile::Load((icons / name).string());
        ASSERT_NE(loaded, nullptr) << name;
        EXPECT_EQ(loaded->Width(), size);
    }
    // Two writes must still leave exactly two entries; a forgotten temporary file would make it
    // three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(icons), {}), 2) << "no leftovers";
}

// A link at the name the pictures were once written to first must not have the game write a PNG
// over the file it points to.
TEST(ReminderIcons, ThePicturesAreNotWrittenThroughALinkAtATemporaryName) {
    PlatformTest::TempFolder folder;
    const std::filesystem::path icons = folder.Path() / "icons";
    const std::filesystem::path victim = folder.Path() / "victim.txt";
    std::filesystem::create_directories(icons);
    PlatformTest::WriteFile(victim, "mine");
    for (const char* name : {"small_0.new.png", "large_0.new.png"}) {
        // Anything written through either link would land in the victim file and change its text.
        std::filesystem::create_symlink(victim, icons / name);
    }
    ASSERT_TRUE(ReminderIcons::Write(icons));
    EXPECT_EQ(PlatformTest::ReadFile(victim), "mine");
    for (const char* name : {"small_0.png", "large_0.png"}) {
        // symlink_status does not follow links, so a picture that is itself a link fails here even
        // if its target is a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(icons / name))) << name;
        EXPECT_NE(Engine::PictureFile::Load((icons / name).string()), nullptr) << name;
    }
}
