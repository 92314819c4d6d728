// The board when the preference store refuses to save: play goes on, and what was staged is
// written once the store takes it again.

#include "game/scene/SceneTestSupport.h"

#include <sqlite3.h>

#include "controller/Game.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/TestSupport.h"

namespace SceneTest {
namespace {

class StoreTroubleTest : public SceneFixture {};

// Another program holds the database's write lock while the player moves: play goes on, and the
// move is written once the lock is gone, without another move.
TEST_F(StoreTroubleTest, AMoveMadeWhileAnotherProgramHoldsTheLockIsWrittenOnceTheLockIsGone) {
    PlatformTest::TempFolder folder;
    std::shared_ptr<Platform::SqlitePreferenceStore> database =
        Platform::SqlitePreferenceStore::Open(folder.Path());
    ASSERT_NE(database, nullptr);
    const std::string key = Game::PLAYER_PREF_SAVE_JSON;
    database->SetString(key,
                        SavedGameText({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "#9D AS"}, {}, ""}));
    ASSERT_TRUE(database->Save());
    Platform::Services::SetPreferences(database);
    BuildScene();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(database->FilePath().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Tap(Centre(parts.Layout.Pile.DrawCard->Transform()));
    Frames(5);
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    EXPECT_TRUE(database->HasUnsavedChanges());
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "SqlitePreferenceStore.Save - commit failed"), 1);
    const std::string staged = database->GetString(key);
    // A window left standing idles until a timer is due: the next attempt must be one.
    Frames(60);
    EXPECT_GE(scene->EarliestTimer(), 0.0);
    EXPECT_LE(scene->EarliestTimer(), scene->Clock().Time() + 1.0);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    Frames(static_cast<int>(1.5 / STEP));
    EXPECT_FALSE(database->HasUnsavedChanges());
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "SELECT value FROM preferences WHERE key = 'PLAYER_PREF_SAVE_JSON'",
                                 -1, &select, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
    EXPECT_EQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), staged);
    sqlite3_finalize(select);
    sqlite3_close(other);
    DropScene();
}

// When progress is not kept, one short notice says so at start and then goes for good; it takes
// no input, so the board beneath plays on.
TEST_F(StoreTroubleTest, ANoticeSaysOnceThatProgressCannotBeSaved) {
    SaveBoard({{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""});
    BuildScene();
    EXPECT_FALSE(parts.UnsavedNotice);

    Content::BoardSceneOptions options;
    options.ProgressNotKept = true;
    BuildScene(options);
    Quorvel::UI::UnsavedProgressNotice* notice = parts.UnsavedNotice.Get();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->IsShown());
    ASSERT_NE(notice->Text.Get(), nullptr);
    EXPECT_EQ(notice->Text->Text(), "Progress cannot be saved");
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "UnsavedProgressNotice.Start - Notice shown"), 1);
    const Engine::Vector2 middle = Centre(notice->Panel->Transform());
    const Engine::Graphic* hit = scene->Events().Raycast(middle);
    EXPECT_TRUE(hit == nullptr || (hit != notice->Panel.Get() && hit != notice->Text.Get()));

    Tap("AH");
    Frames(FLIGHT_FRAMES);
    EXPECT_EQ(FoundationText(0), "AH");
    Frames(static_cast<int>((notice->ShowSeconds + notice->FadeSeconds) / STEP));
    EXPECT_FALSE(notice->IsShown());
    Frames(120);
    EXPECT_FALSE(notice->IsShown());
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "UnsavedProgressNotice.Start"), 1);
}

// Where asked for, a save the store refuses later on shows the same notice, once, and play goes on.
TEST_F(StoreTroubleTest, ARefusedSaveShowsTheNoticeOnceWhereAskedFor) {
    auto refusing = std::make_shared<Platform::MemoryPreferenceStore>();
    refusing->SetString(Game::PLAYER_PREF_SAVE_JSON,
                        SavedGameText({{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""}));
    ASSERT_TRUE(refusing->Save());
    Platform::Services::SetPreferences(refusing);
    Content::BoardSceneOptions options;
    options.NoticeOnRefusedSave = true;
    BuildScene(options);
    Quorvel::UI::UnsavedProgressNotice* notice = parts.UnsavedNotice.Get();
    ASSERT_NE(notice, nullptr);
    Frames(10);
    EXPECT_FALSE(notice->IsShown()) << "nothing refused yet";

    refusing->SetSaveFails(true);
    Tap("AH");
    Frames(FLIGHT_FRAMES);
    EXPECT_EQ(FoundationText(0), "AH");
    EXPECT_TRUE(notice->IsShown());
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "UnsavedProgressNotice.Start - Notice shown"), 1);
    Frames(static_cast<int>((notice->ShowSeconds + notice->FadeSeconds) / STEP) + 5);
    EXPECT_FALSE(notice->IsShown());
    Tap("KS");
    Frames(FLIGHT_FRAMES + 120);
    EXPECT_FALSE(notice->IsShown()) << "once is enough";
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "UnsavedProgressNotice.Start"), 1);
}

} // namespace
} // namespace SceneTest
