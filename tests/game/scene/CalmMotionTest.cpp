// "Reduce motion" on the real scene: flights become short slides, the deal lays every card at
// once, the finishing run is quick, and the board at rest is the very picture of the lively one.

#include "game/scene/SceneTestSupport.h"

#include "controller/AceStack.h"
#include "controller/PlayerProfile.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/Picture.h"
#include "engine/render/SceneRenderer.h"
#include "manager/AnimationCanvas.h"
#include "manager/WinAnimationManager.h"
#include "model/PlayerProfileModelJson.h"
#include "platform/MotionPreference.h"

namespace SceneTest {
namespace {

using Quorvel::Controller::PlayerProfile;

// Each ace is the last card of its column, so a single tap sends it to a foundation with no other
// move needed first. Tapped in the order AH, AS, they fill foundations 0 and 1.
const Board ACES = {{"#5C AH", "KS", "QH", "JC", "10D", "9S", "#8H AS"}, {}, ""};

class CalmMotionTest : public SceneFixture {
protected:
    // The preference is set on the class, not on a scene, so it would outlast the test that set
    // it. Clearing it in the destructor also covers a test that an ASSERT ends early.
    ~CalmMotionTest() override { Platform::MotionPreference::SetSystemPreference(std::nullopt); }

    // A profile whose only change is the player's choice (none: the system's wish holds).
    void StoreChoice(std::optional<bool> reduce) {
        Quorvel::Model::PlayerProfileModel model;
        model.ReduceMotion = reduce;
        store->SetString(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE,
                         *Quorvel::Model::PlayerProfileModelJson::Write(model));
        store->Save();
    }

    // Steps a frame before each check, so the result is the count of frames stepped, at least 1,
    // or -1 once the limit is spent. The predicate runs exactly once per frame, which lets a
    // caller sample other state in it.
    template <class Done> int FramesUntil(Done done, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    // Both backend and renderer are new for each call, so nothing drawn for an earlier picture can
    // show up in this one.
    Engine::Picture Drawn() {
        Engine::HeadlessBackend backend(WIDTH, HEIGHT);
        Engine::SceneRenderer renderer(backend.Renderer());
        renderer.Render(*scene);
        return backend.Capture();
    }
};

TEST_F(CalmMotionTest, AFlightIsAShortSlideAndTheDealLaysEveryCardAtOnce) {
    struct Case {
        std::optional<bool> Choice;
        bool SystemWish;
        bool Calm;
    };
    // The player's choice wins over the system's wish in both directions. The system counts only
    // when there is no choice: {none, less} is calm, while {off, less} is lively.
    for (const Case& c : {Case{true, false, true}, Case{std::nullopt, true, true}, Case{false, true, false},
                          Case{std::nullopt, false, false}}) {
        SCOPED_TRACE(std::string("choice ") + (c.Choice ? (*c.Choice ? "on" : "off") : "none") + ", system " +
                     (c.SystemWish ? "less" : "any"));
        // The preference, the profile and the board are all set before BuildScene, so the scene
        // starts up with them in place.
        Platform::MotionPreference::SetSystemPreference(c.SystemWish);
        StoreChoice(c.Choice);
        SaveBoard(ACES);
        BuildScene();
        Tap("AH");
        const int flight = FramesUntil([&] { return FoundationText(0) == "AH"; });
        // Rules out the -1 of a flight that never landed, which as a negative time would count as
        // short below.
        ASSERT_GT(flight, 0);
        // Comparing the verdict with Calm tests both sides: a calm flight must take at most 0.15
        // s, and a lively one must take longer.
        EXPECT_EQ(flight * STEP <= 0.15, c.Calm) << flight * STEP << " s";

        // A board without moves deals again without asking.
        SaveBoard({{"KC", "QD", "JC", "10D", "9C", "8D", "7C"}, {}, ""});
        BuildScene();
        Tap(Centre(parts.Layout.NewGame.Button->Transform()));
        // The deal has to hold the lock already. Otherwise the wait below would end after one
        // frame and pass for a very quick deal.
        ASSERT_TRUE(Manager().IsLocked());
        const int deal = FramesUntil([&] { return !Manager().IsLocked(); });
        ASSERT_GT(deal, 0);
        EXPECT_EQ(deal * STEP <= 0.3, c.Calm) << deal * STEP << " s";
    }
}

TEST_F(CalmMotionTest, TheFinishingRunIsQuick) {
    StoreChoice(true);
    SaveBoard({{"KH QS JH 10S 9H 8S 7H 6S", "KS QH JS 10H 9S 8H 7S 6H", "KC QD JC 10D 9C 8D 7C 6D",
                "KD QC JD 10C 9D 8C 7D 6C", "", "", ""},
               {"AH 2H 3H 4H 5H", "AS 2S 3S 4S 5S", "AC 2C 3C 4C 5C", "AD 2D 3D 4D 5D"},
               ""});
    BuildScene();
    // The columns hold 32 cards. These three taps send home a six each, which leaves the 29 cards
    // that the run has to store by itself.
    for (const char* card : {"6H", "6S", "6C"}) {
        Tap(card);
        Frames(30);
    }
    // Counting starts after the 30 frames that follow the third tap, so whatever the run does
    // during those is not part of the measured time.
    const int frames = FramesUntil([&] { return CurrentGame().IsWon(); });
    ASSERT_GT(frames, 0);
    // For 29 cards, 4.5 s comes to about 0.155 s a card.
    EXPECT_LT(frames * STEP, 4.5) << "29 cards";
}

// Calm or lively, a board that has come to rest is drawn alike, pixel for pixel.
TEST_F(CalmMotionTest, TheBoardAtRestIsTheSamePicture) {
    std::vector<Engine::Picture> pictures;
    // The lively picture is stored first, so pictures[0] is lively and pictures[1] is calm.
    for (bool calm : {false, true}) {
        StoreChoice(calm);
        SaveBoard(ACES);
        BuildScene();
        Tap("AH");
        Frames(60);
        Tap("AS");
        Frames(60);
        // Makes sure that both aces are home in both rounds before drawing, so that the pictures
        // show the same position.
        ASSERT_EQ(FoundationText(0) + FoundationText(1), "AHAS");
        pictures.push_back(Drawn());
    }
    ASSERT_EQ(pictures[0].Width(), pictures[1].Width());
    // Adding up the differing pixels gives one failure with a total instead of one failure for
    // each pixel.
    int different = 0;
    for (int y = 0; y < pictures[0].Height(); ++y) {
        for (int x = 0; x < pictures[0].Width(); ++x) {
            different += pictures[0].At(x, y) != pictures[1].At(x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(different, 0);
}

// Calm, a win still unlocks its animation and shows the popup, with the still wreath behind it and
// no animation played.
TEST_F(CalmMotionTest, AWinUnlocksAndShowsTheStillWreathInsteadOfAnAnimation) {
    using Beat = Quorvel::Manager::WinAnimationManager::Beat;
    StoreChoice(true);
    // Only the king of diamonds is still out, so one tap wins the game without a finishing run.
    SaveBoard({{"KD", "", "", "", "", "", ""},
               {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS",
                "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH", "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD"},
               ""});
    BuildScene();
    Quorvel::Manager::WinAnimationManager& celebration = *parts.Celebration.Manager;
    ASSERT_TRUE(celebration.StillCelebration);
    EXPECT_FALSE(celebration.StillCelebration->ActiveInHierarchy());
    Tap("KD");
    bool animationPlayed = false;
    const int frames = FramesUntil([&] {
        // Latched on every frame, because an animation could start and stop again before the popup
        // and would be missed by a single check at the end.
        animationPlayed = animationPlayed || parts.Celebration.AnimationCanvas->IsPlaying();
        return celebration.CurrentBeat() == Beat::Popup;
    });
    ASSERT_GT(frames, 0);
    EXPECT_FALSE(animationPlayed);
    EXPECT_TRUE(celebration.LastAnimationUnlocked());
    EXPECT_TRUE(celebration.StillCelebration->ActiveInHierarchy());
    // Reads the profile back from the store, so the unlock must have been saved and not just be
    // known to the running scene.
    const auto stored = Quorvel::Model::PlayerProfileModelJson::Read(
        *store->SavedValue(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UnlockedAnimationsIndex.size(), 1u);
    // The popup's "New game" puts the wreath away with the popup.
    Tap(Centre(parts.Celebration.Popup.NewGame->Transform()));
    Frames(30);
    EXPECT_FALSE(celebration.StillCelebration->ActiveInHierarchy());
}

} // namespace
} // namespace SceneTest
