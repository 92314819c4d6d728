// The collection menu over the win celebration of the animation tests (five animations, a
// scripted random source), driven with pointer taps: the buttons' looks, selecting, previewing,
// the random toggle, and the redraw after a preview.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/MenusBuilder.h"
#include "controller/PlayerProfile.h"
#include "game/animation/CelebrationFixture.h"
#include "model/PlayerProfileModelJson.h"

namespace {

using Quorvel::Controller::PlayerProfile;
using Quorvel::Manager::WinAnimationManager;
using Quorvel::UI::AnimationButton;

// Valid button indices run from 0 to 4, so an unlocked index of 9 has no button to show it.
constexpr int N = 5;

// One button's visible state at a single moment. The defaulted equality lets one EXPECT_EQ compare
// all three flags together.
struct Look {
    bool Locker;
    bool Outline;
    bool Pressable;
    friend bool operator==(const Look&, const Look&) = default;
};

class AnimationSelectionTest : public ::testing::Test {
protected:
    // The body runs once the celebration has been built, so the menus join its scene and share its
    // game manager and back router. Presses here therefore act on the same manager the celebration
    // tests use.
    AnimationSelectionTest() {
        Engine::BuildScope scope(c.Board.Scene);
        std::vector<std::string> names;
        for (int i = 0; i < N; ++i) {
            names.push_back("Animation " + std::to_string(i));
        }
        menus = Content::MenusBuilder::Build(c.Board.Scene, Content::BoardLayout{}, names, c.Board.Manager,
                                             c.Board.Back);
    }

    PlayerProfile& Profile() { return c.Profile(); }
    // Changes only the profile in memory, so call it before Open(), which brings the buttons in
    // line with it. A selection of -1 means none, and the order of the unlocked list matters: the
    // random toggle falls back to its first entry.
    void SetProfile(std::vector<std::int32_t> unlocked, int selected, bool random) {
        Profile().UnlockedAnimationsIndex = std::move(unlocked);
        Profile().SelectedAnimation = selected;
        Profile().PlayRandomAnimations = random;
    }
    void Open() {
        menus.InGame->OpenAnimationSelection();
        c.Frames(2);
    }
    AnimationButton& Button(int index) { return *menus.AnimationButtons[static_cast<std::size_t>(index)]; }
    // Reads the scene objects afresh at each call, so the result does not follow later redraws.
    Look LookOf(int index) {
        AnimationButton& b = Button(index);
        return {b.Locker->ActiveSelf(), b.SelectedOutline->ActiveSelf(), b.Button->Interactable()};
    }
    // Goes through a pointer tap at the button's centre instead of calling its handler, so a
    // locked button is tested by really being pressed.
    void Press(int index) { c.Board.Tap(ViewTest::TestBoard::CenterOf(Button(index).Transform())); }
    void PressToggle() { c.Board.Tap(ViewTest::TestBoard::CenterOf(menus.RandomToggle->Transform())); }
    // Counts the store's recorded "Set" calls for the profile key since the store's log began.
    // Tests take the count first and compare the difference, since earlier writes are included.
    int ProfileWrites() const {
        const auto& calls = c.Board.Store->Calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(),
                                           std::string("Set ") + PlayerProfile::PLAYER_PREF_PLAYER_PROFILE));
    }
    // Parses what was really saved, as opposed to Profile(), which is the live object. Text that
    // cannot be read gives a default model, not a failure, so check values that differ from the
    // defaults.
    Quorvel::Model::PlayerProfileModel Stored() const {
        auto model = Quorvel::Model::PlayerProfileModelJson::Read(
            c.Board.Store->GetString(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE, ""));
        return model.value_or(Quorvel::Model::PlayerProfileModel());
    }

    // Declared before the menus, so it is destroyed after them.
    AnimationTest::Celebration c;
    Content::MenusBuilder::Menus menus;
};

TEST_F(AnimationSelectionTest, ButtonsShowTheirLockTheirOutlineAndWhetherTheyCanBePressed) {
    constexpr Look LOCKED{true, false, false};
    constexpr Look FREE{false, false, true};
    constexpr Look SELECTED{false, true, true};
    struct Case {
        const char* Name;
        std::vector<std::int32_t> Unlocked;
        int Selected;
        bool Random;
        std::array<Look, N> Looks;
        bool ToggleInteractable;
    };
    // The unlocked lists are out of order on purpose: {3, 1} frees buttons 1 and 3, and the
    // selected 3 also gets the outline. Random play hides the outline even with 2 selected. The
    // last case has five entries, as many as there are buttons, yet button 4 stays locked and the
    // toggle stays disabled because 9 is not in the list of animations.
    const Case cases[] = {
        {"nothing unlocked", {}, -1, true, {LOCKED, LOCKED, LOCKED, LOCKED, LOCKED}, false},
        {"two unlocked, one selected", {3, 1}, 3, false, {LOCKED, FREE, LOCKED, SELECTED, LOCKED}, false},
        {"all unlocked, random", {4, 0, 2, 1, 3}, 2, true, {FREE, FREE, FREE, FREE, FREE}, true},
        {"all unlocked, one selected", {4, 0, 2, 1, 3}, 2, false, {FREE, FREE, SELECTED, FREE, FREE}, true},
        {"four unlocked and one beyond the list",
         {0, 1, 2, 3, 9},
         -1,
         true,
         {FREE, FREE, FREE, FREE, LOCKED},
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        SetProfile(k.Unlocked, k.Selected, k.Random);
        Open();
        for (int i = 0; i < N; ++i) {
            EXPECT_EQ(LookOf(i), k.Looks[static_cast<std::size_t>(i)]) << "button " << i;
        }
        EXPECT_EQ(menus.RandomToggle->Interactable(), k.ToggleInteractable);
        // Closing lets the next case open the menu afresh with its own profile.
        menus.Selection->CloseMenu();
    }
}

TEST_F(AnimationSelectionTest, AFirstPressSelectsAndASecondPressPreviewsAboveTheMenu) {
    SetProfile({4, 1}, -1, true);
    Open();
    const int writes = ProfileWrites();
    ASSERT_TRUE(menus.RandomToggle->IsOn());

    Press(2); // locked: nothing happens
    EXPECT_EQ(Profile().SelectedAnimation, -1);
    EXPECT_EQ(ProfileWrites(), writes);

    // Selecting also turns random play off. Both changes must reach the store in a single write,
    // which is checked below against the count taken before any press.
    Press(4);
    EXPECT_FALSE(Profile().PlayRandomAnimations);
    EXPECT_EQ(Profile().SelectedAnimation, 4);
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(LookOf(i).Outline, i == 4) << "button " << i;
    }
    EXPECT_EQ(ProfileWrites(), writes + 1);
    EXPECT_EQ(Stored().SelectedAnimation, 4);
    EXPECT_FALSE(Stored().PlayRandomAnimations);
    EXPECT_TRUE(menus.RandomToggle->IsOn()) << "a press leaves the toggle's shown value alone";
    EXPECT_FALSE(c.Board.Log.Contains("Want to play"));

    // Button 4 is already selected, so this press previews it and leaves the selection alone.
    Press(4);
    EXPECT_TRUE(c.Board.Log.Contains(
        "AnimationButton.OnAnimationButtonClicked - Want to play the animation index : 4"));
    EXPECT_TRUE(c.Manager->IsInMenu());
    EXPECT_EQ(c.Manager->CurrentBeat(), WinAnimationManager::Beat::Background);
    EXPECT_TRUE(c.PopupCanvas->IsActiveAndEnabled());
    // The menu stays open during a preview, so the celebration's canvas must sort above it to be
    // seen.
    EXPECT_GT(c.PopupCanvas->SortOrder(), menus.MenuCanvas->SortOrder());
    EXPECT_EQ(Profile().SelectedAnimation, 4);
    EXPECT_TRUE(menus.Selection->IsOpen());
}

TEST_F(AnimationSelectionTest, APreviewOfAnIncompleteCollectionUnlocksOneAndTheMenuShowsItAfterwards) {
    SetProfile({0}, 0, false);
    Open();
    // The scripted draw decides what plays: button 0 is pressed, but with animations still locked
    // the preview shows and unlocks number 3.
    c.Random->Script = {3};
    Press(0);
    ASSERT_TRUE(c.RunUntil(WinAnimationManager::Beat::Animation));
    EXPECT_EQ(c.Playing()->Name(), "anim3");
    c.Frames(2);
    EXPECT_TRUE(menus.Selection->IsOpen());
    EXPECT_TRUE(LookOf(3).Locker) << "redrawn only once the preview is over";

    // Stands in for the event the animation raises at its end, which lets the preview finish and
    // the menu redraw.
    c.PlayingEvents()->AnimEvent_AnimEnded();
    c.Frames(2);
    EXPECT_FALSE(c.Manager->IsInMenu());
    EXPECT_FALSE(c.PopupCanvas->IsActiveAndEnabled());
    EXPECT_TRUE(menus.Selection->IsOpen());
    EXPECT_EQ(LookOf(3), (Look{false, false, true}));
    EXPECT_EQ(LookOf(0), (Look{false, true, true}));
    // The one lock left belongs to the open menu; the preview must give back its own.
    EXPECT_EQ(c.Board.Manager->LockCounter(), 1);
}

// A won game's celebration keeps its animation and ends with its popup, whatever the collection
// is asked meanwhile: pressing the animation it has just unlocked selects it, and previews nothing.
TEST_F(AnimationSelectionTest, NoPreviewTakesOverTheCelebrationOfAWin) {
    SetProfile({0}, -1, true);
    c.Random->Script = {3, 1};
    c.Manager->ShowWinCanvas();
    ASSERT_TRUE(c.RunUntil(WinAnimationManager::Beat::Animation));
    ASSERT_EQ(c.Playing()->Name(), "anim3");
    Open();
    // The win has just unlocked 3, so the first press selects it. The second would normally
    // preview it, but the running celebration must keep its beat and its animation.
    Press(3);
    Press(3);
    EXPECT_EQ(Profile().SelectedAnimation, 3);
    EXPECT_FALSE(c.Manager->IsInMenu());
    EXPECT_EQ(c.Manager->CurrentBeat(), WinAnimationManager::Beat::Animation);
    ASSERT_NE(c.Playing(), nullptr);
    EXPECT_EQ(c.Playing()->Name(), "anim3");

    c.PlayingEvents()->AnimEvent_AnimEnded();
    c.Frames(40);
    EXPECT_EQ(c.Manager->CurrentBeat(), WinAnimationManager::Beat::Popup);
    // Exactly one popup: the presses must neither suppress it nor cause another.
    EXPECT_EQ(c.PopupShownAt.size(), 1u);
    EXPECT_EQ(Profile().UnlockedAnimationsIndex, (std::vector<std::int32_t>{0, 3})) << "one unlock per win";

    // Once the popup has gone (a new game), the same press previews again.
    c.Manager->HideWinPopup();
    // Animation 3 is still selected, so a single press is enough.
    Press(3);
    EXPECT_TRUE(c.Manager->IsInMenu());
    EXPECT_EQ(c.Manager->CurrentBeat(), WinAnimationManager::Beat::Background);
}

TEST_F(AnimationSelectionTest, TheRandomToggleWorksOnlyOnceAllAreUnlockedAndRedrawsBothWays) {
    SetProfile({1, 3}, 3, false);
    Open();
    // Only two of five are unlocked, so the tap must change neither the toggle nor the profile.
    PressToggle();
    EXPECT_FALSE(menus.RandomToggle->IsOn());
    EXPECT_FALSE(Profile().PlayRandomAnimations);

    menus.Selection->CloseMenu();
    SetProfile({2, 0, 4, 1, 3}, -1, true);
    Open();
    // The baseline for the two toggle presses below, each of which adds one write.
    const int writes = ProfileWrites();
    EXPECT_TRUE(menus.RandomToggle->IsOn());
    EXPECT_EQ(writes, ProfileWrites()) << "opening with random on writes nothing";

    PressToggle(); // off, nothing selected: the first animation ever unlocked
    EXPECT_FALSE(Profile().PlayRandomAnimations);
    // The unlocked list starts with 2, so 2 is chosen and not the lowest index, 0.
    EXPECT_EQ(Profile().SelectedAnimation, 2);
    EXPECT_EQ(LookOf(2).Outline, true) << "the outline follows at once";
    EXPECT_EQ(ProfileWrites(), writes + 1);

    PressToggle(); // on again
    EXPECT_TRUE(Profile().PlayRandomAnimations);
    // Turning random on clears the selection, which is why no button keeps an outline.
    EXPECT_EQ(Profile().SelectedAnimation, -1);
    for (int i = 0; i < N; ++i) {
        EXPECT_FALSE(LookOf(i).Outline) << "button " << i;
    }
    EXPECT_EQ(ProfileWrites(), writes + 2);
    EXPECT_TRUE(Stored().PlayRandomAnimations);

    // Unchecking by code takes the same fallback as a tap and selects 2 again.
    menus.Selection->UncheckRandomToggle();
    EXPECT_FALSE(menus.RandomToggle->IsOn());
    EXPECT_EQ(Profile().SelectedAnimation, 2);

    // Closed: the menu's own listener is gone, the toggle's other listeners stay.
    int heard = 0;
    menus.RandomToggle->OnValueChanged().AddListener([&heard](bool) { ++heard; });
    menus.Selection->CloseMenu();
    // The toggle was off, so this is a real change: the test's listener hears it once, while the
    // profile keeps random off.
    menus.RandomToggle->SetIsOn(true);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(Profile().PlayRandomAnimations);
}

} // namespace
