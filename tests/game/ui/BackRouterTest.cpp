// The one way back: on the real scene, back dismisses what is shown newest first (a preview above
// the collection, the new-game question, the menu) and undoes only once nothing is shown; on its
// own, the router skips handlers that have nothing left to dismiss or whose owner has gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controller/PlayerProfile.h"
#include "engine/core/Behaviour.h"
#include "game/scene/SceneTestSupport.h"
#include "game/view/TestBoard.h"
#include "manager/WinAnimationManager.h"
#include "ui/BackRouter.h"

namespace SceneTest {
namespace {

using Quorvel::Manager::WinAnimationManager;

// An ace ready to fly, a stock to draw from.
const Board ACE = {{"#5C AH", "KS", "QH", "JC", "10D", "9S", "#8H 8S"}, {}, ""};

class BackRouterScene : public SceneFixture {};

TEST_F(BackRouterScene, EscapeEndsThePreviewThenKeepsTheGameThenClosesTheMenuThenUndoes) {
    SaveBoard(ACE);
    BuildScene();
    Tap("AH");
    Frames(FLIGHT_FRAMES);
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    Quorvel::Controller::PlayerProfile& profile = *Manager().PlayerProfile();
    profile.UnlockedAnimationsIndex = {0};
    profile.SelectedAnimation = 0;
    profile.PlayRandomAnimations = false;

    // The collection, then the question above it, then a preview above both.
    Tap(Centre(parts.Layout.Collection.Button->Transform()));
    Quorvel::UI::AnimationSelectionUI& menu = *parts.Menus.Selection;
    ASSERT_TRUE(menu.IsOpen());
    bool abandoned = false;
    parts.Managers.NewGameConfirm->Ask([&abandoned] { abandoned = true; });
    parts.Menus.AnimationButtons[0]->OnAnimationButtonClicked();
    WinAnimationManager& celebration = *parts.Celebration.Manager;
    ASSERT_TRUE(celebration.IsInMenu());
    EXPECT_EQ(parts.Managers.Back->Depth(), 3u);

    PressKey(Engine::Key::Escape);
    EXPECT_FALSE(celebration.IsInMenu()) << "the preview ended";
    EXPECT_EQ(celebration.CurrentBeat(), WinAnimationManager::Beat::None);
    EXPECT_TRUE(parts.Managers.NewGameConfirm->IsShown());
    EXPECT_TRUE(menu.IsOpen());

    PressKey(Engine::Key::Escape);
    EXPECT_FALSE(parts.Managers.NewGameConfirm->IsShown());
    EXPECT_FALSE(abandoned) << "back keeps the game";
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_EQ(Manager().LockCounter(), 1) << "the menu's count is left";

    PressKey(Engine::Key::Escape);
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(Manager().LockCounter(), 0);
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u) << "no undo while something was shown";
    EXPECT_FALSE(log.Contains("GameManager.Update - Escape key pressed"));

    PressKey(Engine::Key::Escape);
    EXPECT_TRUE(CurrentGame().PlayerMoves().empty());
    EXPECT_TRUE(log.Contains("GameManager.Update - Escape key pressed"));
}

// A component to own handlers.
class Owner final : public Engine::Behaviour {};

TEST(BackRouter, AsksTheNewestHandlerAndSkipsStaleOnesAndOnesWhoseOwnerHasGone) {
    ViewTest::TestBoard board;
    board.StartUp();
    Quorvel::UI::BackRouter& router = *board.Back;
    std::vector<std::string> asked;
    auto handler = [&asked](std::string name, bool dismissed) {
        return [&asked, name, dismissed] {
            asked.push_back(name);
            return dismissed;
        };
    };
    Engine::SceneObject& kept = board.Scene.CreateObject("kept");
    Engine::SceneObject& gone = board.Scene.CreateObject("gone");
    Owner& keeper = kept.AddComponent<Owner>();
    router.Push(keeper, handler("bottom", true));
    const auto middle = router.Push(keeper, handler("middle", true));
    router.Push(keeper, handler("stale", false));
    router.Push(gone.AddComponent<Owner>(), handler("gone", true));
    board.Scene.Destroy(gone);
    board.Frames(1);

    router.Remove(middle);
    router.Back();
    EXPECT_EQ(asked, (std::vector<std::string>{"stale", "bottom"}));
    EXPECT_EQ(router.Depth(), 0u);
}

} // namespace
} // namespace SceneTest
