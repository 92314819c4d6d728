/*
 * Drives whole win celebrations through the fixture and checks the beat the manager is in, the
 * clone that plays, the profile it saves and what is left when it ends. A celebration goes from
 * the background through the animation to the popup, and frames have to run for it to move on; the
 * animation's end is reported by the clone's own AnimationEvents. The scripted random source fixes
 * which template is drawn, so a test can name the clone it expects. Menu previews take the same
 * path but end without the popup. The remaining tests cover stray end reports, hiding in
 * mid-course, missing scene parts and a second manager.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "controller/PlayerProfile.h"
#include "game/animation/CelebrationFixture.h"

using namespace AnimationTest;
using Beat = Quorvel::Manager::WinAnimationManager::Beat;
using Platform::LogLevel;

namespace {

// Gives the fixture's template name for an index, so Name(3) is "anim3", the text Celebrate
// returns for the played clone.
std::string Name(int index) {
    return "anim" + std::to_string(index);
}

} // namespace

// Five templates and an empty collection: each win has to add exactly one index, save it, and
// switch the profile to random play when the fifth is in.
TEST(WinAnimationManager, EveryWinUnlocksAndPlaysANewAnimationUntilTheCollectionIsComplete) {
    Celebration c;
    c.Profile().PlayRandomAnimations = false;
    c.Profile().SelectedAnimation = 1; // ignored while the collection is incomplete
    // Draws that hit unlocked indices are drawn again.
    c.Random->Script = {3, 3, 0, 3, 0, 4, 4, 0, 1, 2};
    // The script is used up draw by draw: win 0 takes 3; win 1 rejects 3 and takes 0; win 2
    // rejects 3 and 0 and takes 4; win 3 rejects 4 and 0 and takes 1; win 4 takes 2. That is ten
    // draws for five unlocks.
    const std::vector<int> expected = {3, 0, 4, 1, 2};
    for (int win = 0; win < 5; ++win) {
        const std::size_t writes = c.Board.Store->Calls.size();
        EXPECT_EQ(c.Celebrate(), Name(expected[static_cast<std::size_t>(win)])) << "win " << win;
        EXPECT_TRUE(c.Manager->LastAnimationUnlocked());
        EXPECT_EQ(c.Manager->LastAnimationIndex(), expected[static_cast<std::size_t>(win)]);
        EXPECT_GT(c.Board.Store->Calls.size(), writes) << "the profile is saved at each unlock";
        EXPECT_EQ(c.Manager->UnlockedAnimationCount(), win + 1);
        EXPECT_EQ(c.Manager->CurrentBeat(), Beat::Popup);
        // Completing the collection turns random play on, so the flag is still false after wins 0
        // to 3 and true after win 4.
        EXPECT_EQ(c.Profile().PlayRandomAnimations, win == 4);
    }
    // The earlier selection of 1 is dropped at the same moment; -1 stands for no selection.
    EXPECT_EQ(c.Profile().SelectedAnimation, -1);
    // The stored list keeps the order of unlocking, not the order of the indices.
    EXPECT_EQ(c.StoredUnlocked(), (std::vector<std::int32_t>{3, 0, 4, 1, 2}));
    const std::size_t writes = c.Board.Store->Calls.size();
    // With every index taken there is nothing to draw, so the call has to return -1 rather than
    // keep drawing for a free one.
    EXPECT_EQ(c.Manager->UnlockNewRandomAnimationIndex(), -1);
    EXPECT_EQ(c.Board.Store->Calls.size(), writes) << "nothing left to unlock: nothing saved";
}

TEST(WinAnimationManager, ACompleteCollectionPlaysTheSelectionOrAnyAnimationAtRandom) {
    struct Case {
        const char* What;
        bool Random;
        int Selected;
        std::vector<int> Unlocked;
        std::vector<int> Script;
        std::vector<int> Played;
        bool Unlocks;
    };
    // In the first case the script holds 1 and 2 while 3 is played each time, which shows that the
    // selection wins over the random source. In the last case five indices are stored for five
    // templates, yet 3 and 4 are missing, so a comparison of the two counts alone would wrongly
    // call the collection complete.
    const std::vector<Case> cases = {
        {"the selection, every time", false, 3, {0, 1, 2, 3, 4}, {1, 2}, {3, 3, 3}, false},
        {"random, repeats included", true, -1, {4, 3, 2, 1, 0}, {4, 1, 4}, {4, 1, 4}, false},
        {"a selection naming no template: random", false, 7, {0, 1, 2, 3, 4}, {2, 0, 2}, {2, 0, 2}, false},
        {"indices of a longer list do not complete it",
         false,
         1,
         {0, 1, 2, 8, 9},
         {3, 4, 0},
         {3, 4, 0},
         true},
    };
    for (const Case& k : cases) {
        Celebration c;
        c.Profile().PlayRandomAnimations = k.Random;
        c.Profile().SelectedAnimation = k.Selected;
        c.Profile().UnlockedAnimationsIndex = k.Unlocked;
        c.Random->Script.assign(k.Script.begin(), k.Script.end());
        for (std::size_t i = 0; i < k.Played.size(); ++i) {
            EXPECT_EQ(c.Celebrate(), Name(k.Played[i])) << k.What << ", win " << i;
            // Only the last case unlocks anything: wins 0 and 1 add 3 and 4. Its third win finds
            // the collection complete and plays the drawn 0, not the old selection 1, because
            // completion has reset the selection.
            EXPECT_EQ(c.Manager->LastAnimationUnlocked(), k.Unlocks && i < 2) << k.What << ", win " << i;
        }
    }
}

// Follows one celebration frame by frame, then sends surplus end reports of several kinds, and at
// last runs a second celebration on the same objects.
TEST(WinAnimationManager, TheBeatsComeInOrderAndOneEndIsActedOn) {
    Celebration c({5, {}});
    c.Random->Script = {2};
    c.Manager->ShowWinCanvas();
    EXPECT_TRUE(c.PopupCanvas->Object().ActiveSelf());
    EXPECT_FALSE(c.Canvas->Object().ActiveSelf());
    // The frame number is taken right after the call, so the difference below measures the
    // background beat alone.
    const std::int64_t started = c.Board.Scene.Clock().FrameCount();
    ASSERT_TRUE(c.RunUntil(Beat::Animation));
    EXPECT_EQ(c.Board.Scene.Clock().FrameCount() - started, 31) << "the background's end event at 0.5 s";
    EXPECT_FALSE(c.Background->GetBool("play")) << "cleared by the hooked state";
    EXPECT_TRUE(c.Canvas->Object().ActiveSelf());
    EXPECT_TRUE(c.Board.Log.Contains("WinAnimationManager.ShowAnimation"));
    ASSERT_NE(c.Playing(), nullptr);
    c.Frames(30);
    EXPECT_TRUE(c.PopupShownAt.empty()) << "no popup before the end is reported";

    // Two delayed reports, then one at once: one end.
    c.PlayingEvents()->AnimEvent_AnimEnded_WithDelay();
    c.PlayingEvents()->AnimEvent_AnimEnded_WithDelay();
    // The immediate report is acted on inside the call: the beat is already Popup and the
    // animation canvas hidden before another frame runs.
    c.PlayingEvents()->AnimEvent_AnimEnded();
    EXPECT_EQ(c.Manager->CurrentBeat(), Beat::Popup);
    EXPECT_FALSE(c.Canvas->Object().ActiveSelf());
    // These frames give the two delayed reports time to come through; a second end would show as a
    // second entry in PopupShownAt.
    c.Frames(40);
    EXPECT_EQ(c.PopupShownAt.size(), 1u);
    EXPECT_FALSE(c.Popup->GetBool("play"));
    EXPECT_TRUE(c.PopupCanvas->Object().ActiveSelf()) << "the popup comes up on the still-shown canvas";
    EXPECT_EQ(c.Board.Log.Count(LogLevel::Info, "AnimationCanvas.PlayAnimationObject - anim2"), 1);

    // The end removes the clone, and its pending delayed reports with it, so the one end above
    // would hold even if AnimEvent_AnimEnded left them pending. A reporter that outlives its
    // report shows that it drops them: the manager hears it once, not three times.
    Quorvel::Animation::AnimationEvents* kept = nullptr;
    {
        Engine::BuildScope scope(c.Board.Scene);
        kept = &c.Board.Scene.CreateObject("Keeper").AddComponent<Quorvel::Animation::AnimationEvents>();
    }
    kept->AnimEvent_AnimEnded_WithDelay();
    kept->AnimEvent_AnimEnded_WithDelay();
    kept->AnimEvent_AnimEnded();
    c.Frames(40);
    // The manager logs this line when it hears an end from an object that is not the running
    // clone, so the count of lines is the count of reports that got through.
    EXPECT_EQ(c.Board.Log.Count(LogLevel::Info, "not the animation of the celebration : Keeper"), 1);

    // Reports while no animation runs, or from elsewhere, change nothing.
    c.Manager->OnAnimationEnded();
    c.Manager->OnAnimationEnded(c.PopupCanvas->Object());
    c.Frames(3);
    EXPECT_EQ(c.PopupShownAt.size(), 1u);
    EXPECT_EQ(c.Manager->CurrentBeat(), Beat::Popup);

    // A second celebration starts over: both state machines from their first state.
    c.Random->Script = {0};
    EXPECT_EQ(c.Celebrate(), "anim0");
    c.Frames(2);
    EXPECT_EQ(c.PopupShownAt.size(), 2u);
}

// A clone is told from the running one by its identity: both come from the same template here, so
// a test on the name or the template would let the wrong one end the celebration.
TEST(WinAnimationManager, AnEndFromAnotherCloneDuringTheCelebrationIsIgnored) {
    Celebration c;
    c.Manager->ShowWinCanvas();
    ASSERT_TRUE(c.RunUntil(Beat::Animation));
    // A debug panel's playback of the same template, outside the animation canvas.
    Engine::SceneObject& other = c.Board.Scene.Instantiate(*c.Manager->AnimationTemplates[0]);
    other.GetComponent<Quorvel::Animation::AnimationEvents>()->AnimEvent_AnimEnded();
    EXPECT_EQ(c.Manager->CurrentBeat(), Beat::Animation);
    EXPECT_NE(c.Playing(), nullptr);
    c.Frames(2);
    EXPECT_TRUE(c.PopupShownAt.empty());
}

// One celebration with the 3D template is followed by one with the flat template on the same
// canvas, so the second also shows that the 3D display is switched off again.
TEST(WinAnimationManager, ThreeDAndFlatAnimationsArePlacedInTheirOwnPlaces) {
    Celebration c({2, {1}});
    // Both indices are unlocked beforehand, so the script picks the animations directly: anim1,
    // the 3D one, and then anim0.
    c.Profile().UnlockedAnimationsIndex = {0, 1};
    c.Random->Script = {1, 0};
    c.Manager->ShowWinCanvas();
    ASSERT_TRUE(c.RunUntil(Beat::Animation));
    Engine::SceneObject* clone = c.Playing();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), &c.Root3D->Object());
    auto* place = clone->GetComponent<Engine::Transform3D>();
    EXPECT_EQ(place->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_NEAR(place->LocalScale().X, 0.75f, 1e-5) << "its world scale kept under the scaled root";
    EXPECT_NEAR(place->LocalEulerAngles().Z, 30.0f, 1e-3);
    EXPECT_TRUE(c.Display->Enabled());
    EXPECT_FLOAT_EQ(c.Display->Transform().Width(), c.Display->Transform().Height()) << "a square display";
    EXPECT_TRUE(c.Board.Log.Contains("AnimationCanvas.PlayAnimationObject - Show3D Object - anim1"));
    c.PlayingEvents()->AnimEvent_AnimEnded();
    EXPECT_EQ(c.Cleared, (std::vector<std::string>{"trail3d"})) << "trail cards go back first";
    c.Frames(2);

    // The first celebration was left in its popup beat; showing again starts a new one without
    // hiding the popup first.
    c.Manager->ShowWinCanvas();
    ASSERT_TRUE(c.RunUntil(Beat::Animation));
    clone = c.Playing();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), &c.Canvas->Object());
    EXPECT_EQ(clone->Transform().LocalScale(), Engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(clone->Transform().AnchoredPosition(), Engine::Vector2(40.0f, 0.0f)) << "local values kept";
    EXPECT_FALSE(c.Display->Enabled());
}

// A preview is a celebration started with the menu flag set. The flag is set before ShowWinCanvas,
// which raises the popup canvas to 120, and the end puts the order back to 10 and clears the flag,
// so the next win is an ordinary one.
TEST(WinAnimationManager, APreviewRunsAboveTheMenusAndEndsWithTheCanvasesHidden) {
    Celebration c;
    c.Manager->SetIsInMenu(true);
    c.Manager->ShowWinCanvas();
    EXPECT_EQ(c.PopupCanvas->SortOrder(), 120);
    EXPECT_EQ(c.Celebrate(), "anim0");
    EXPECT_EQ(c.PopupCanvas->SortOrder(), 10);
    EXPECT_FALSE(c.PopupCanvas->Object().ActiveSelf());
    EXPECT_FALSE(c.Canvas->Object().ActiveSelf());
    EXPECT_FALSE(c.Manager->IsInMenu());
    EXPECT_EQ(c.Manager->CurrentBeat(), Beat::None);
    c.Frames(5);
    EXPECT_TRUE(c.PopupShownAt.empty()) << "the popup's play is never set in a preview";
    EXPECT_FALSE(c.Popup->GetBool("play"));
}

// An empty template list leaves the animation beat with nothing to play and so with no clone to
// report its end. The manager has to move on by itself, to the popup after a win and to None in a
// preview.
TEST(WinAnimationManager, WithoutTemplatesTheErrorIsLoggedAndTheCelebrationGoesOnToItsEnd) {
    for (bool preview : {false, true}) {
        Celebration c({0, {}});
        c.Manager->SetIsInMenu(preview);
        c.Manager->ShowWinCanvas();
        ASSERT_TRUE(c.RunUntil(preview ? Beat::None : Beat::Popup));
        EXPECT_EQ(
            c.Board.Log.Count(LogLevel::Error, "WinAnimationManager.GetNextAnimations - Error in result"), 1);
        EXPECT_EQ(c.Playing(), nullptr);
        EXPECT_FALSE(c.Canvas->Object().ActiveSelf());
        EXPECT_EQ(c.PopupCanvas->Object().ActiveSelf(), !preview);
        EXPECT_FALSE(c.Manager->IsInMenu());
        c.Frames(2);
        EXPECT_EQ(c.PopupShownAt.size(), preview ? 0u : 1u);
    }
}

// HideWinPopup has to undo whatever the current beat has set up. Each beat is tried both as a win
// and as a preview, and the same end state is expected from all of them.
TEST(WinAnimationManager, HidingThePopupInAnyBeatEndsTheCelebration) {
    for (Beat beat : {Beat::Background, Beat::Animation, Beat::Popup}) {
        for (bool preview : {false, true}) {
            if (preview && beat == Beat::Popup) {
                continue; // a preview has no popup
            }
            Celebration c;
            c.Frames(1);
            // Counted before the show, so that an equal count at the end proves the clone was
            // destroyed and not merely hidden.
            const std::size_t objects = c.Board.Scene.ObjectCount();
            c.Manager->SetIsInMenu(preview);
            c.Manager->ShowWinCanvas();
            if (beat != Beat::Background) {
                ASSERT_TRUE(c.RunUntil(Beat::Animation));
            }
            if (beat == Beat::Popup) {
                c.PlayingEvents()->AnimEvent_AnimEnded_WithDelay();
                ASSERT_TRUE(c.RunUntil(Beat::Popup));
                // One more frame lets the popup's state machine run, which accounts for the single
                // entry expected in PopupShownAt for this beat.
                c.Frames(1);
            } else if (beat == Beat::Animation) {
                c.PlayingEvents()->AnimEvent_AnimEnded_WithDelay(); // due after the new game
            }
            c.Manager->HideWinPopup();
            // Long enough for the delayed report sent in the animation beat to arrive if it had
            // survived the hide.
            c.Frames(60);
            EXPECT_EQ(c.Manager->CurrentBeat(), Beat::None);
            EXPECT_FALSE(c.PopupCanvas->Object().ActiveSelf());
            EXPECT_FALSE(c.Canvas->Object().ActiveSelf());
            EXPECT_EQ(c.Playing(), nullptr);
            EXPECT_FALSE(c.Background->GetBool("play"));
            EXPECT_FALSE(c.Popup->GetBool("play"));
            EXPECT_FALSE(c.Manager->IsInMenu());
            EXPECT_EQ(c.PopupCanvas->SortOrder(), 10);
            EXPECT_EQ(c.PopupShownAt.size(), beat == Beat::Popup ? 1u : 0u) << "no late popup";
            EXPECT_EQ(c.Board.Scene.ObjectCount(), objects) << "the clone has gone";
            // In the background beat no clone exists yet, so no trail is cleared. In the popup
            // beat the animation's end has already cleared it, and hiding must not do so a second
            // time.
            EXPECT_EQ(c.Cleared.size(), beat == Beat::Background ? 0u : 1u);
        }
    }
}

// Each missing reference gives one warning and no crash. Without the popup canvas the celebration
// does not start at all; without the animation canvas it stops when the animation is due.
TEST(WinAnimationManager, MissingPartsOfTheSceneMakeTheCelebrationDoNothing) {
    {
        Celebration c;
        c.Manager->WinPopupCanvas = nullptr;
        c.Manager->ShowWinCanvas();
        EXPECT_EQ(c.Board.Log.Count(LogLevel::Warning, "WinAnimationManager.ShowWinCanvas"), 1);
        EXPECT_EQ(c.Manager->CurrentBeat(), Beat::None);
        // Hiding has to cope with the missing canvas as well; getting past this call is the check.
        c.Manager->HideWinPopup();
    }
    Celebration d;
    d.Manager->AnimationCanvas = nullptr;
    d.Manager->ShowWinCanvas();
    // The background beat takes 31 frames, so 40 are enough to reach ShowAnimation and its
    // warning.
    d.Frames(40);
    EXPECT_EQ(d.Board.Log.Count(LogLevel::Warning, "WinAnimationManager.ShowAnimation"), 1);
    // The canvas is checked before an index is drawn, so the player does not use up an unlock on
    // an animation that was not shown.
    EXPECT_TRUE(d.Profile().UnlockedAnimationsIndex.empty());
    d.Manager->HideWinPopup();
    EXPECT_FALSE(d.PopupCanvas->Object().ActiveSelf());
}

// The extra manager is gone after one frame, which the Ref shows by turning empty, and the
// instance pointer still names the first.
TEST(WinAnimationManager, ASecondManagerRemovesItself) {
    Celebration c;
    auto& second =
        c.Board.Scene.CreateObject("Another").AddComponent<Quorvel::Manager::WinAnimationManager>();
    Engine::Ref<Quorvel::Manager::WinAnimationManager> ref(&second);
    c.Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Quorvel::Manager::WinAnimationManager::Instance(), c.Manager);
}
