// The board when the preference store refuses to save: play goes on, and what was staged is
// written once the store takes it again.

#include "game/scene/SceneTestSupport.h"

#include "controller/Game.h"

namespace SceneTest {
namespace {

class StoreTroubleTest : public SceneFixture {};

TEST_F(StoreTroubleTest, AMoveStagedByARefusedSaveIsWrittenOnceTheStoreTakesItAgain) {
    SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "#9D AS"}, {}, ""});
    BuildScene();
    const std::string key = Quorvel::Controller::Game::PLAYER_PREF_SAVE_JSON;
    store->SetSaveFails(true);
    Tap(Centre(parts.Layout.Pile.DrawCard->Transform()));
    Frames(5);
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    ASSERT_TRUE(store->HasUnsavedChanges());
    const std::string staged = store->GetString(key);

    store->SetSaveFails(false);
    Frames(static_cast<int>(1.5 / STEP));
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(store->SavedValue(key), staged);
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
    Content::UnsavedProgressNotice* notice = parts.UnsavedNotice.Get();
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

} // namespace
} // namespace SceneTest
