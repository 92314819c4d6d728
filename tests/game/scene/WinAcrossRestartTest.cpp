// A win survives the program ending right after the winning move: the celebration owed is stored
// with the move, played at the next start and forgotten in the save of its unlock; a won game
// restored after its celebration offers the popup's new game.

#include "game/scene/SceneTestSupport.h"

#include "controller/PlayerProfile.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "manager/WinAnimationManager.h"
#include "model/PlayerProfileModelJson.h"

namespace SceneTest {
namespace {

using Beat = Quorvel::Manager::WinAnimationManager::Beat;
using Quorvel::Controller::PlayerProfile;
using Quorvel::Manager::WinAnimationManager;

constexpr const char* SAVE_KEY = Game::PLAYER_PREF_SAVE_JSON;
constexpr const char* PROFILE_KEY = PlayerProfile::PLAYER_PREF_PLAYER_PROFILE;

class WinAcrossRestartTest : public SceneFixture {
protected:
    WinAnimationManager& Celebration() const { return *parts.Celebration.Manager; }

    // What a killed program leaves: the values of its last successful save, nothing staged.
    void KillAndRestart() {
        auto survivor = std::make_shared<Platform::MemoryPreferenceStore>();
        for (const char* key : {SAVE_KEY, PROFILE_KEY}) {
            if (std::optional<std::string> saved = store->SavedValue(key)) {
                survivor->SetString(key, *saved);
            }
        }
        survivor->Save();
        DropScene();
        store = survivor;
        Platform::Services::SetPreferences(store);
        BuildScene();
    }
    std::vector<std::int32_t> SavedUnlocked() const {
        std::optional<std::string> text = store->SavedValue(PROFILE_KEY);
        auto model = text ? Quorvel::Model::PlayerProfileModelJson::Read(*text) : std::nullopt;
        return model ? model->UnlockedAnimationsIndex : std::vector<std::int32_t>{};
    }
    bool SavedGameOwesItsCelebration() const {
        std::optional<std::string> text = store->SavedValue(SAVE_KEY);
        auto model = text ? Quorvel::Model::GameModelJson::Read(*text) : std::nullopt;
        return model && model->CelebrationOwed;
    }
    // Taps the last King and plays until it has landed, the game won and saved.
    void WinWithTheLastKing() {
        Tap("KD");
        for (int i = 0; i < FLIGHT_FRAMES && !CurrentGame().IsWon(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(CurrentGame().IsWon());
    }
    // Frames until the beat, and false when it never comes; records whether an animation played.
    bool RunUntil(Beat beat, int limit = 60 * 15) {
        for (int i = 0; i < limit && Celebration().CurrentBeat() != beat; ++i) {
            Frames(1);
            animationSeen = animationSeen || Celebration().CurrentBeat() == Beat::Animation;
        }
        return Celebration().CurrentBeat() == beat;
    }
    // The popup is up on the dimmed board, with its "New game".
    void ExpectPopupOnDimmedBoard() {
        ASSERT_TRUE(RunUntil(Beat::Popup));
        Frames(40);
        const auto& popup = parts.Celebration.Popup;
        EXPECT_TRUE(popup.Panel->ActiveInHierarchy());
        EXPECT_TRUE(popup.NewGame->Object().ActiveInHierarchy());
        EXPECT_GT(popup.Dim->Tint().A, 0.3f);
    }
    std::string Text(const Engine::Ref<Engine::Label>& label) const { return label ? label->Text() : "?"; }

    bool animationSeen = false;
};

TEST_F(WinAcrossRestartTest, AProgramEndedBeforeTheUnlockCelebratesTheWinAtTheNextStart) {
    SaveBoard(ONE_TO_GO);
    BuildScene();
    const int n = Celebration().AnimationCount();
    WinWithTheLastKing();
    Frames(30); // half a second after the win: the banner still rises
    ASSERT_EQ(Celebration().CurrentBeat(), Beat::Background);
    EXPECT_TRUE(SavedGameOwesItsCelebration());
    EXPECT_TRUE(SavedUnlocked().empty());

    KillAndRestart();
    EXPECT_TRUE(CurrentGame().IsWon());
    EXPECT_EQ(Celebration().CurrentBeat(), Beat::Background);
    ASSERT_TRUE(RunUntil(Beat::Animation));
    const int unlocked = Celebration().LastAnimationIndex();
    EXPECT_TRUE(Celebration().LastAnimationUnlocked());
    // The unlock and the end of the debt are stored by one save.
    EXPECT_EQ(SavedUnlocked(), (std::vector<std::int32_t>{unlocked}));
    EXPECT_FALSE(SavedGameOwesItsCelebration());
    EXPECT_FALSE(store->HasUnsavedChanges());
    ExpectPopupOnDimmedBoard();
    EXPECT_EQ(Text(parts.Celebration.Popup.Caption), "New animation unlocked");
    EXPECT_EQ(Text(parts.Celebration.Popup.Unlocked), "1 of " + std::to_string(n) + " animations unlocked");
    EXPECT_EQ(Manager().LockCounter(), 0);
}

TEST_F(WinAcrossRestartTest, AProgramEndedAfterTheUnlockShowsThePopupAndUnlocksNothingMore) {
    SaveBoard(ONE_TO_GO);
    BuildScene();
    const int n = Celebration().AnimationCount();
    WinWithTheLastKing();
    ASSERT_TRUE(RunUntil(Beat::Animation));
    const std::vector<std::int32_t> unlocked = SavedUnlocked();
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_FALSE(SavedGameOwesItsCelebration());

    KillAndRestart();
    animationSeen = false;
    EXPECT_TRUE(CurrentGame().IsWon());
    ExpectPopupOnDimmedBoard();
    EXPECT_FALSE(animationSeen);
    EXPECT_EQ(Celebration().LastAnimationIndex(), -1);
    EXPECT_EQ(Text(parts.Celebration.Popup.Caption), "This game is won");
    EXPECT_EQ(SavedUnlocked(), unlocked);
    EXPECT_EQ(Text(parts.Celebration.Popup.Unlocked), "1 of " + std::to_string(n) + " animations unlocked");

    // A second restart on the same store shows the popup again and still unlocks nothing.
    KillAndRestart();
    ExpectPopupOnDimmedBoard();
    EXPECT_EQ(SavedUnlocked(), unlocked);

    // The popup's "New game" deals again; the won game lowers the level.
    const int level = Manager().PlayerProfile()->CurrentHandicapLevel;
    Tap(Centre(parts.Celebration.Popup.NewGame->Transform()));
    EXPECT_EQ(Celebration().CurrentBeat(), Beat::None);
    EXPECT_FALSE(CurrentGame().IsWon());
    EXPECT_LT(Manager().PlayerProfile()->CurrentHandicapLevel, level);
}

// A won game saved before the program remembered celebrations has no such member: nothing is owed.
TEST_F(WinAcrossRestartTest, AWonGameSavedWithoutTheMemberOwesNothing) {
    const std::string won = SavedGameText({{"", "", "", "", "", "", ""},
                                           {ONE_TO_GO.Foundations[0], ONE_TO_GO.Foundations[1],
                                            ONE_TO_GO.Foundations[2], ONE_TO_GO.Foundations[3] + " KD"},
                                           ""});
    ASSERT_EQ(won.find("CelebrationOwed"), std::string::npos);
    store->SetString(SAVE_KEY, won);
    store->Save();
    BuildScene();
    EXPECT_TRUE(CurrentGame().IsWon());
    EXPECT_FALSE(CurrentGame().CelebrationOwed());
    ExpectPopupOnDimmedBoard();
    EXPECT_FALSE(animationSeen);
    EXPECT_TRUE(SavedUnlocked().empty());
    EXPECT_EQ(store->SavedValue(SAVE_KEY), won);
}

} // namespace
} // namespace SceneTest
