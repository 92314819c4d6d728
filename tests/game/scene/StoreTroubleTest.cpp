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

} // namespace
} // namespace SceneTest
