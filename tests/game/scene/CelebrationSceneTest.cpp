// The win celebration in the board scene: a win reached by the finishing run, the popup and its
// "New game", every win animation of the list played to its end, and a new game pressed in each
// beat.

#include "game/scene/SceneTestSupport.h"

#include "content/animations/WinAnimations.h"
#include "controller/PlayerProfile.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Label.h"
#include "manager/AnimationCanvas.h"
#include "manager/WinAnimationManager.h"
#include "model/PlayerProfileModelJson.h"
#include "pool/ObjectPool.h"

namespace SceneTest {
namespace {

using Beat = Quorvel::Manager::WinAnimationManager::Beat;
using Quorvel::Controller::PlayerProfile;
using Quorvel::Manager::WinAnimationManager;

constexpr const char* PROFILE_KEY = PlayerProfile::PLAYER_PREF_PLAYER_PROFILE;

// Every index of a collection of n animations.
std::vector<std::int32_t> All(int n) {
    // All(3) gives {0, 1, 2}, and All(0) gives an empty list.
    std::vector<std::int32_t> all;
    for (int i = 0; i < n; ++i) {
        all.push_back(i);
    }
    return all;
}

// Nine cards of each suit home, the rest in four face-up columns: three stores start the run.
const Board NEAR_WON = {{"KH QS JH 10S", "KS QH JS 10H", "KD QC JD 10C", "KC QD JC 10D", "", "", ""},
                        {"AH 2H 3H 4H 5H 6H 7H 8H 9H", "AS 2S 3S 4S 5S 6S 7S 8S 9S",
                         "AD 2D 3D 4D 5D 6D 7D 8D 9D", "AC 2C 3C 4C 5C 6C 7C 8C 9C"},
                        ""};

// Profiles and boards go into the store first, then BuildScene starts a scene on them. From there
// the tests win by play or with FakeGameWin, step frames with RunUntil until a beat is reached,
// and compare object and pool counts with those noted before the win.
class CelebrationSceneTest : public SceneFixture {
protected:
    WinAnimationManager& Celebration() const { return *parts.Celebration.Manager; }

    void SaveProfile(const Quorvel::Model::PlayerProfileModel& model) {
        // Replaces the whole stored profile, so fields the caller left alone go back to the
        // model's defaults.
        store->SetString(PROFILE_KEY, *Quorvel::Model::PlayerProfileModelJson::Write(model));
        store->Save();
    }
    // A profile with all `n` animations unlocked, random play off and `selected` chosen.
    void SaveAllUnlockedWithSelected(int n, int selected) {
        Quorvel::Model::PlayerProfileModel profile;
        profile.UnlockedAnimationsIndex = All(n);
        // With random play off, the selected index decides which animation a win plays, so a test
        // can go through the list one by one.
        profile.PlayRandomAnimations = false;
        profile.SelectedAnimation = selected;
        SaveProfile(profile);
    }
    std::vector<std::int32_t> StoredUnlocked() const {
        auto model = Quorvel::Model::PlayerProfileModelJson::Read(store->GetString(PROFILE_KEY, ""));
        // A profile that can't be read gives an empty list, so the caller's comparison fails with
        // a readable difference.
        return model ? model->UnlockedAnimationsIndex : std::vector<std::int32_t>{};
    }
    // Checks the beat before stepping, so a beat that is already current costs no frame. Waiting
    // for a beat that has passed uses up the whole limit, 900 frames by default, and returns
    // false.
    bool RunUntil(Beat beat, int limit = 60 * 15) {
        for (int i = 0; i < limit && Celebration().CurrentBeat() != beat; ++i) {
            Frames(1);
        }
        return Celebration().CurrentBeat() == beat;
    }
    // Plays the board out by hand (three stores), then the finishing run finishes it.
    void WinByTheFinishingRun() {
        // Each of these tens ends its column and follows the nine of its suit at home. Of the 16
        // cards in the columns, 13 are then left for the finishing run.
        for (const char* ten : {"10H", "10S", "10D"}) {
            Tap(ten);
            Frames(FLIGHT_FRAMES);
        }
        for (int i = 0; i < 60 * 20 && !CurrentGame().IsWon(); ++i) {
            Frames(1);
        }
        // A failed ASSERT returns from this helper only, and the calling test carries on with its
        // next statement.
        ASSERT_TRUE(CurrentGame().IsWon());
    }
    void PressPopupNewGame() { Tap(Centre(parts.Celebration.Popup.NewGame->Transform())); }
    void PressBarNewGame() { Tap(Centre(parts.Layout.NewGame.Button->Transform())); }
    // Frames until the deal has landed and nothing holds the lock.
    void Settle() {
        // The wait is bounded, so a lock that is never released can't hang the test. Settle
        // reports nothing itself: callers check LockCounter afterwards.
        for (int i = 0; i < 60 * 10 && Manager().IsLocked(); ++i) {
            Frames(1);
        }
        Frames(10);
    }
    // An empty reference gives "?", so a missing label fails the text comparison instead of being
    // dereferenced.
    std::string Text(const Engine::Ref<Engine::Label>& label) const { return label ? label->Text() : "?"; }
    // Idle and lent-out instances are added up for each pool, so a card that is merely borrowed or
    // returned leaves the sum as it was. The sum shifts when a pool gains or loses instances.
    std::array<std::size_t, 3> PoolCounts() const {
        return {parts.Pools.CardViews->IdleCount() + parts.Pools.CardViews->InUseCount(),
                parts.Pools.AnimationCards->IdleCount() + parts.Pools.AnimationCards->InUseCount(),
                parts.Pools.Cards3D->IdleCount() + parts.Pools.Cards3D->InUseCount()};
    }
};

TEST_F(CelebrationSceneTest, AWinByTheFinishingRunCelebratesAndTheNextWinUnlocksAnotherAnimation) {
    SaveBoard(NEAR_WON);
    BuildScene();
    const int n = Celebration().AnimationCount();
    // The second win has to unlock a different animation, which takes a list of at least two.
    ASSERT_GE(n, 2);
    WinByTheFinishingRun();
    EXPECT_EQ(Celebration().CurrentBeat(), Beat::Background);
    ASSERT_TRUE(RunUntil(Beat::Animation));
    // Noted while the animation plays, then used to check the popup's name, the stored profile and
    // the second win's choice.
    const int first = Celebration().LastAnimationIndex();
    ASSERT_TRUE(RunUntil(Beat::Popup));
    Frames(40);
    const auto& popup = parts.Celebration.Popup;
    EXPECT_TRUE(popup.Panel->ActiveInHierarchy());
    EXPECT_EQ(Text(popup.Caption), "New animation unlocked");
    EXPECT_EQ(Text(popup.AnimationName),
              Celebration().AnimationTemplates[static_cast<std::size_t>(first)]->Name());
    EXPECT_EQ(Text(popup.Unlocked), "1 of " + std::to_string(n) + " animations unlocked");
    // The popup must not hold the input lock while it waits for the player.
    EXPECT_EQ(Manager().LockCounter(), 0);
    EXPECT_EQ(StoredUnlocked(), (std::vector<std::int32_t>{first}));

    PressPopupNewGame();
    EXPECT_EQ(Celebration().CurrentBeat(), Beat::None);
    EXPECT_FALSE(popup.Canvas->Object().ActiveSelf());
    EXPECT_FALSE(CurrentGame().IsWon());
    EXPECT_TRUE(log.Contains("GameManager.StartNewGame"));
    Settle();
    EXPECT_EQ(Manager().LockCounter(), 0);

    // The next run of the program, on the same store: the next win unlocks another animation.
    SaveBoard(NEAR_WON);
    // The profile is deliberately not saved anew here: the unlock stored by the first win has to
    // carry over into this scene.
    BuildScene();
    WinByTheFinishingRun();
    ASSERT_TRUE(RunUntil(Beat::Popup));
    const int second = Celebration().LastAnimationIndex();
    EXPECT_NE(second, first);
    // The order matters too: the new index is appended after the earlier one.
    EXPECT_EQ(StoredUnlocked(), (std::vector<std::int32_t>{first, second}));
    Frames(40);
    EXPECT_EQ(Text(parts.Celebration.Popup.Unlocked), "2 of " + std::to_string(n) + " animations unlocked");
}

TEST_F(CelebrationSceneTest, EveryAnimationOfTheListPlaysToItsEndAndGivesEverythingBack) {
    const int n = static_cast<int>(Content::WinAnimations::Templates().size());
    for (int index = 0; index < n; ++index) {
        SaveAllUnlockedWithSelected(n, index);
        BuildScene();
        Frames(120); // the pools have filled their reserves
        // The baseline must wait for the pools to fill. Taken earlier, instances still being made
        // would look like objects left behind by the animation.
        const std::size_t objects = scene->ObjectCount();
        const auto pools = PoolCounts();
        Manager().FakeGameWin();
        ASSERT_TRUE(RunUntil(Beat::Animation)) << index;
        ASSERT_NE(parts.Celebration.AnimationCanvas->AnimationObject(), nullptr);
        // The name is copied now because the animation object is expected to be gone by the time
        // the popup shows, while the messages below still need it.
        const std::string name = parts.Celebration.AnimationCanvas->AnimationObject()->Name();
        EXPECT_EQ(name, Celebration().AnimationTemplates[static_cast<std::size_t>(index)]->Name());
        ASSERT_TRUE(RunUntil(Beat::Popup)) << name << " never reported its end";
        Frames(40);
        EXPECT_EQ(Text(parts.Celebration.Popup.Caption), "Win animation") << name;
        EXPECT_EQ(Text(parts.Celebration.Popup.Unlocked), "All " + std::to_string(n) + " animations unlocked")
            << name;
        EXPECT_EQ(scene->ObjectCount(), objects) << name << ": its clone has gone";
        EXPECT_EQ(PoolCounts(), pools) << name;
        // The message is built only on failure, when at least one warning was logged, so there is
        // a last line to show.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0) << name << ": " << log.Lines().back().Text;
        // The log carries over from round to round, so it is emptied to keep one animation's lines
        // out of the next one's count.
        log.Clear();
    }
}

// The popup comes as the animation's last card has left or settled: the frames drawn while the
// animation plays stop changing at most a few frames before the popup begins, for every animation.
TEST_F(CelebrationSceneTest, ThePopupFollowsEachAnimationsLastCardWithoutAnEmptyWait) {
    constexpr int MOST_STILL_FRAMES = 9; // 0.15 s
    const int n = static_cast<int>(Content::WinAnimations::Templates().size());
    for (int index = 0; index < n; ++index) {
        SaveAllUnlockedWithSelected(n, index);
        BuildScene();
        Frames(120);
        Manager().FakeGameWin();
        ASSERT_TRUE(RunUntil(Beat::Animation)) << index;
        const std::string name = Celebration().AnimationTemplates[static_cast<std::size_t>(index)]->Name();
        Engine::HeadlessBackend backend(WIDTH, HEIGHT);
        Engine::SceneRenderer renderer(backend.Renderer());
        // A full first draw gives RenderChanges a starting point, so the first frame of the loop
        // is compared with this picture.
        renderer.Render(*scene);
        int frame = 0;
        int lastChange = 0;
        while (Celebration().CurrentBeat() == Beat::Animation && frame < 60 * 15) {
            Frames(1);
            ++frame;
            // The beat is checked again after the step, because that frame may have begun the
            // popup, whose own drawing must not count as movement of the animation.
            if (Celebration().CurrentBeat() == Beat::Animation && renderer.RenderChanges(*scene)) {
                lastChange = frame;
            }
        }
        // The loop also ends at its 15 s limit, and this tells that case from a popup that really
        // came.
        ASSERT_EQ(Celebration().CurrentBeat(), Beat::Popup) << name;
        // If the picture last changed at frame 200 and the popup began at frame 209, the gap is 9
        // and passes; a popup at frame 210 would fail.
        EXPECT_LE(frame - lastChange, MOST_STILL_FRAMES)
            << name << ": still for " << (frame - lastChange) << " frames of " << frame;
    }
}

TEST_F(CelebrationSceneTest, NewGameInAnyBeatEndsTheCelebrationAndLeavesNothingBehind) {
    const int n = static_cast<int>(Content::WinAnimations::Templates().size());
    for (Beat beat : {Beat::Background, Beat::Animation, Beat::Popup}) {
        for (int index = 0; index < n; ++index) {
            if (beat == Beat::Background && index > 0) {
                continue; // the background is the same for all
            }
            SaveAllUnlockedWithSelected(n, index);
            BuildScene();
            // Deals once before counting, so the baseline is a freshly dealt board, like the one
            // the celebration is left for at the end.
            PressBarNewGame();
            Settle();
            const std::size_t objects = scene->ObjectCount();
            const auto pools = PoolCounts();

            Manager().FakeGameWin();
            if (beat != Beat::Background) {
                ASSERT_TRUE(RunUntil(Beat::Animation));
                Frames(90); // well into the animation
            }
            if (beat == Beat::Popup) {
                // The popup is reached by letting the animation play out, and is then left through
                // its own button. The other two beats are cut short with the button on the bar.
                ASSERT_TRUE(RunUntil(Beat::Popup));
                Frames(40);
                PressPopupNewGame();
            } else {
                Frames(20);
                PressBarNewGame();
            }
            // Checked before any settling: the press itself must end the celebration, not some
            // later frame.
            EXPECT_EQ(Celebration().CurrentBeat(), Beat::None);
            Settle();
            Frames(60 * 8); // long enough for any late end report
            // Asked again after 8 s, since an animation that was cut short could still report its
            // end and bring up the popup over the new game.
            EXPECT_EQ(Celebration().CurrentBeat(), Beat::None) << index;
            EXPECT_FALSE(parts.Celebration.Popup.Canvas->Object().ActiveSelf()) << index;
            EXPECT_EQ(Manager().LockCounter(), 0) << index;
            EXPECT_EQ(scene->ObjectCount(), objects) << index;
            EXPECT_EQ(PoolCounts(), pools) << index;
        }
    }
}

} // namespace
} // namespace SceneTest
