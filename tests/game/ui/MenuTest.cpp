// The menus on the real board scene, driven with pointer events and keys: the input lock an open
// menu holds, the escape key, the sound menu's slider and its save, and the board behind a menu.

#include "game/scene/SceneTestSupport.h"

#include "controller/PlayerProfile.h"
#include "model/PlayerProfileModelJson.h"
#include "sound/SoundManager.h"
#include "ui/InGameUI.h"
#include "ui/SoundOptionsUI.h"
#include "view/CardTravelAnimation.h"

namespace SceneTest {
namespace {

using Quorvel::Controller::PlayerProfile;
using Quorvel::UI::MenuUI;

// Two aces ready to fly, a stock to draw from.
const Board ACES = {{"#5C AH", "KS", "QH", "JC", "10D", "9S", "#8H AS"}, {}, ""};

// Shortcuts to the parts these tests touch. The accessors look into `parts` at each call, so use
// them after BuildScene(). Volume can be read in three places, the slider, the sound source and
// the store, because they do not change at the same moment.
class MenuTest : public SceneFixture {
protected:
    Engine::Canvas& Locker() const { return *parts.Layout.LockerCanvas; }
    Quorvel::UI::SoundOptionsUI& Sound() const { return *parts.Menus.Sound; }
    Engine::Slider& Slider() const { return *parts.Menus.VolumeSlider; }
    // Uses a real tap on the bar, so it works while the bar is uncovered. During a flight or
    // behind an open menu the tap does not arrive.
    void OpenSoundByBar() { Tap(Centre(parts.Layout.Sound.Button->Transform())); }
    void CloseByButton(const Engine::Ref<Engine::Button>& button) { Tap(Centre(button->Transform())); }

    // The volume as stored in the preference store, or -1 without a stored profile.
    float StoredVolume() const {
        std::optional<std::string> text = store->SavedValue(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE);
        if (!text) {
            return -1.0f;
        }
        // Text that cannot be parsed also gives -1, which lies outside the volumes used here and
        // so cannot pass for a stored one.
        auto model = Quorvel::Model::PlayerProfileModelJson::Read(*text);
        return model ? model->SoundVolume : -1.0f;
    }
    // The volume at the playing source. It lags behind the slider and the profile during a
    // gesture, since it changes together with the delayed save.
    float HeardVolume() const { return SoundManager::Instance()->ManagerSource()->Volume(); }
    // A slider gesture: press at `from`, move to `to` one frame a step, release.
    void SlideFromTo(float from, float to) {
        Engine::Vector2 corners[4];
        Slider().Transform().GetWorldCorners(corners);
        // Turns a fraction into a point on the slider: `f` of the way from corner 0 to corner 3,
        // then half the side from corner 0 to corner 1, to stay on the middle line. With f = 0.3
        // that is 30 % along the slider.
        auto at = [&](float f) {
            return Engine::Vector2::Lerp(corners[0], corners[3], f) + (corners[1] - corners[0]) * 0.5f;
        };
        Drag(at(from), at(to));
    }
    // The cast drops the fraction and the added frame makes up for it, so the wait is not shorter
    // than `seconds`. Zero seconds still gives one frame.
    static int FramesFor(float seconds) { return static_cast<int>(seconds / STEP) + 1; }
};

// Opening must take one lock however often it is asked for, and closing must return one however
// often it is repeated. Both bar menus go through the same steps.
TEST_F(MenuTest, EachBarButtonOpensItsMenuWhichHoldsOneLockAndGivesItBack) {
    SaveBoard(ACES);
    BuildScene();
    struct Case {
        const char* Name;
        const Content::BoardLayout::BarButton& Bar;
        MenuUI& Menu;
        const Engine::Ref<Engine::Button>& Close;
        void (Quorvel::UI::InGameUI::*Open)();
    };
    // The rows hold references into `parts`, so the table can be filled only after the scene is
    // built. `Open` is a member pointer, which lets the loop repeat the opening by code for either
    // menu.
    const Case cases[] = {
        {"collection", parts.Layout.Collection, *parts.Menus.Selection, parts.Menus.SelectionClose,
         &Quorvel::UI::InGameUI::OpenAnimationSelection},
        {"sound", parts.Layout.Sound, *parts.Menus.Sound, parts.Menus.SoundClose,
         &Quorvel::UI::InGameUI::OpenSoundOptions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Tap(Centre(c.Bar.Button->Transform()));
        EXPECT_TRUE(c.Menu.IsOpen());
        EXPECT_EQ(Manager().LockCounter(), 1);
        EXPECT_TRUE(Locker().IsActiveAndEnabled());
        // A second press on the bar button cannot reach it (the backdrop covers it), and a second
        // open by code does nothing either.
        Tap(Centre(c.Bar.Button->Transform()));
        (parts.Menus.InGame.Get()->*c.Open)();
        c.Menu.OpenMenu();
        EXPECT_EQ(Manager().LockCounter(), 1);

        CloseByButton(c.Close);
        EXPECT_FALSE(c.Menu.IsOpen());
        EXPECT_EQ(Manager().LockCounter(), 0);
        EXPECT_FALSE(Locker().IsActiveAndEnabled());
        // A second close must not unlock again. The counter alone might hide that at 0, so the log
        // is searched after the loop for the warning about excess unlocks.
        c.Menu.CloseMenu();
        EXPECT_EQ(Manager().LockCounter(), 0);
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
}

// Locks are counted, so a flight and a menu can hold the board at the same time and let go in
// either order. In both cases the count runs 2, 1, 0, and the locker stays up until it reaches 0.
TEST_F(MenuTest, AMenuOpenedDuringAFlightLeavesTheFlightsCountAlone) {
    struct Case {
        const char* Name;
        bool CloseBeforeLanding;
    };
    for (const Case c : {Case{"closed while the card flies", true}, Case{"closed after it landed", false}}) {
        SCOPED_TRACE(c.Name);
        // Each case starts again from the saved board, since the previous pass has already moved
        // the ace to the foundation.
        SaveBoard(ACES);
        BuildScene();
        Tap("AH");
        ASSERT_EQ(Manager().LockCounter(), 1);
        // The bar is under the locker now: the menu is opened as its button would, by code.
        parts.Menus.InGame->OpenSoundOptions();
        // One for the flying card and one for the menu.
        EXPECT_EQ(Manager().LockCounter(), 2);
        if (c.CloseBeforeLanding) {
            Sound().CloseMenu();
            EXPECT_EQ(Manager().LockCounter(), 1) << "the flight still holds its own count";
            EXPECT_TRUE(Locker().IsActiveAndEnabled());
            Frames(FLIGHT_FRAMES);
        } else {
            Frames(FLIGHT_FRAMES);
            EXPECT_EQ(Manager().LockCounter(), 1) << "the menu keeps the board locked after the landing";
            EXPECT_TRUE(Locker().IsActiveAndEnabled());
            CloseByButton(parts.Menus.SoundCloseIcon);
        }
        EXPECT_EQ(FoundationText(0), "AH");
        EXPECT_EQ(Manager().LockCounter(), 0);
        EXPECT_FALSE(Locker().IsActiveAndEnabled());
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
    }
}

TEST_F(MenuTest, ATapOnTheBoardWhileAMenuIsOpenChangesNothing) {
    SaveBoard(ACES);
    BuildScene();
    const std::string before = Describe(CurrentGame());
    const std::size_t saves = SaveCount();
    OpenSoundByBar();
    const Engine::Vector2 stock = Centre(parts.Layout.Pile.DrawCard->Transform());
    const Engine::Vector2 newGame = Centre(parts.Layout.NewGame.Button->Transform());
    // The Ace's right edge, which the panel leaves in view.
    Engine::Vector2 corners[4];
    ViewOf("AS")->CardRect().GetWorldCorners(corners);
    const Engine::Vector2 ace = {corners[2].X - 4.0f, GrabPoint(*ViewOf("AS")).Y};
    for (const Engine::Vector2 at : {ace, stock, newGame}) {
        Tap(at);
        Frames(FLIGHT_FRAMES);
    }
    Drag(GrabPoint(*ViewOf("QH")), GrabPoint(*ViewOf("KS")));
    Frames(FLIGHT_FRAMES);
    EXPECT_TRUE(Sound().IsOpen());
    EXPECT_EQ(Describe(CurrentGame()), before);
    EXPECT_TRUE(CurrentGame().PlayerMoves().empty());
    EXPECT_EQ(SaveCount(), saves);
}

// The same key closes a menu and undoes a move, and one press must do just one of the two. The
// open menu goes first.
TEST_F(MenuTest, EscapeClosesAnOpenMenuWithoutUndoingAndUndoesOnceItIsClosed) {
    SaveBoard(ACES);
    BuildScene();
    // Gives the undo something to take back, so that a wrongly handled first press would show in
    // the move list.
    Tap("AH");
    Frames(FLIGHT_FRAMES);
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    OpenSoundByBar();
    ASSERT_TRUE(Sound().IsOpen());

    PressKey(Engine::Key::Escape);
    Frames(2);
    EXPECT_FALSE(Sound().IsOpen());
    EXPECT_EQ(Manager().LockCounter(), 0);
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    // The game manager logs when it acts on the key, so the absent line shows that the press did
    // not reach its undo at all.
    EXPECT_FALSE(log.Contains("GameManager.Update - Escape key pressed"));

    PressKey(Engine::Key::Escape);
    Frames(1);
    EXPECT_TRUE(CurrentGame().PlayerMoves().empty());
    EXPECT_EQ(FoundationText(0), "");
}

// Setting the slider to the stored value must not be taken for a change by the player, which would
// start a save on each opening.
TEST_F(MenuTest, OpeningShowsTheStoredVolumeWithoutASave) {
    auto profile = std::make_unique<PlayerProfile>();
    profile->SoundVolume = 0.4f;
    // The profile has to be in the store before BuildScene(), so that the scene starts with this
    // volume.
    store->SetString(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE,
                     *Quorvel::Model::PlayerProfileModelJson::Write(profile->ToModel()));
    store->Save();
    SaveBoard(ACES);
    BuildScene();
    const std::size_t saves = SaveCount();
    OpenSoundByBar();
    // A whole second is well past the save delay, so a save wrongly started by the opening would
    // have happened by now.
    Frames(FramesFor(1.0f));
    EXPECT_FLOAT_EQ(Slider().Value(), 0.4f);
    EXPECT_FLOAT_EQ(HeardVolume(), 0.4f);
    EXPECT_FALSE(Sound().SavePending());
    EXPECT_EQ(SaveCount(), saves);
}

// The profile follows the slider at once, while the store and the sound wait until the slider has
// been still for SAVE_DELAY. A gesture of many steps therefore costs one save.
TEST_F(MenuTest, ASliderGestureSavesOnceAQuarterSecondAfterItsLastStep) {
    SaveBoard(ACES);
    BuildScene();
    OpenSoundByBar();
    const std::size_t saves = SaveCount();
    SlideFromTo(0.9f, 0.3f);
    // Six steps, one a frame: about 0.1 s of movement. Nothing saved or heard yet.
    EXPECT_NEAR(Slider().Value(), 0.3f, 0.02f);
    EXPECT_NEAR(Manager().PlayerProfile()->SoundVolume, 0.3f, 0.02f);
    EXPECT_EQ(SaveCount(), saves);
    EXPECT_FLOAT_EQ(HeardVolume(), 1.0f);
    // The release took a frame; a little before the delay has run out, still nothing.
    Frames(FramesFor(Quorvel::UI::SoundOptionsUI::SAVE_DELAY) - 4);
    EXPECT_EQ(SaveCount(), saves);
    // Together with the wait above, which stopped four frames short, this comes to one frame more
    // than FramesFor(SAVE_DELAY), so the delay has now surely run out.
    Frames(5);
    EXPECT_EQ(SaveCount(), saves + 1);
    EXPECT_NEAR(StoredVolume(), 0.3f, 0.02f);
    EXPECT_NEAR(HeardVolume(), 0.3f, 0.02f);
    // Waits on to show that the save is not repeated once it has been made.
    Frames(FramesFor(1.0f));
    EXPECT_EQ(SaveCount(), saves + 1);
}

// Closing the menu or tearing down the scene must write the waiting volume immediately, as no
// later frame of the menu can do it.
TEST_F(MenuTest, AWaitingSaveIsKeptWhenTheMenuClosesOrTheProgramEnds) {
    for (const bool quit : {false, true}) {
        SCOPED_TRACE(quit ? "the program ends" : "the menu closes");
        SaveBoard(ACES);
        BuildScene();
        OpenSoundByBar();
        SlideFromTo(0.5f, 0.2f);
        ASSERT_TRUE(Sound().SavePending());
        if (quit) {
            // The sound source goes with the scene, so after this the store is the one place left
            // to ask. The heard volume is checked in the other branch alone.
            DropScene();
        } else {
            CloseByButton(parts.Menus.SoundClose);
            EXPECT_NEAR(HeardVolume(), 0.2f, 0.02f);
        }
        EXPECT_NEAR(StoredVolume(), 0.2f, 0.02f);
    }
}

TEST_F(MenuTest, BothSpeakersShowTheVolumeAndAreCrossedOutWhenItIsOff) {
    auto profile = std::make_unique<PlayerProfile>();
    profile->SoundVolume = 0.0f;
    store->SetString(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE,
                     *Quorvel::Model::PlayerProfileModelJson::Write(profile->ToModel()));
    store->Save();
    SaveBoard(ACES);
    BuildScene();
    const Quorvel::UI::VolumeSpeaker* bar =
        parts.Layout.Sound.Icon->Object().GetComponent<Quorvel::UI::VolumeSpeaker>();
    ASSERT_NE(bar, nullptr);
    const Quorvel::UI::VolumeSpeaker& menu = *parts.Menus.Speaker;
    EXPECT_EQ(bar->ShownWaves(), 0) << "a stored silence shows on the bar before any menu is opened";

    OpenSoundByBar();
    Frames(1);
    EXPECT_EQ(menu.ShownWaves(), 0);
    struct Case {
        float Volume;
        int Waves;
    };
    for (const Case c :
         {Case{0.3f, 1}, Case{0.5f, 1}, Case{0.9f, 2}, Case{0.004f, 0}, Case{0.0f, 0}, Case{1.0f, 2}}) {
        SCOPED_TRACE(c.Volume);
        Slider().SetValue(c.Volume);
        Frames(1);
        EXPECT_EQ(menu.ShownWaves(), c.Waves);
        EXPECT_EQ(bar->ShownWaves(), c.Waves) << "the bar follows the slider as it moves";
    }
}

// The menu adds its slider listener when it opens and takes it away when it closes. It must remove
// that one alone, since other parts of the scene listen to the same slider.
TEST_F(MenuTest, ClosingRemovesOnlyTheMenusOwnSliderListener) {
    SaveBoard(ACES);
    BuildScene();
    int heard = 0;
    Slider().OnValueChanged().AddListener([&heard](float) { ++heard; });
    // Counted after adding the test's own listener, so opening must give one more and closing must
    // return to this number.
    const std::size_t listeners = Slider().OnValueChanged().ListenerCount();
    OpenSoundByBar();
    EXPECT_EQ(Slider().OnValueChanged().ListenerCount(), listeners + 1);
    CloseByButton(parts.Menus.SoundClose);
    EXPECT_EQ(Slider().OnValueChanged().ListenerCount(), listeners);
    // Changed while the menu is closed: the scene's listener hears it, the profile is untouched.
    Slider().SetValue(0.1f);
    // Exactly one call also covers the opening and closing before it: neither of them notified
    // this listener.
    EXPECT_EQ(heard, 1);
    EXPECT_FLOAT_EQ(Manager().PlayerProfile()->SoundVolume, 1.0f);
    EXPECT_FALSE(Sound().SavePending());
}

} // namespace
} // namespace SceneTest

namespace SceneTest {
namespace {

// The club Seven's painted front, read now.
std::vector<std::uint32_t> ClubFront(const Content::BoardScene::Parts& parts) {
    const auto& front = *parts.Skin->Skin()->CardFronts->Field(*Quorvel::Data::CardFrontsData::FieldIndex(
        Quorvel::Model::CardColor::Club, Quorvel::Model::CardValue::Seven));
    return {front->Pixels(), front->Pixels() + static_cast<std::size_t>(front->Width()) * front->Height()};
}

} // namespace

// An option shows the stored value when the panel opens, a tap on its row stores the change at
// once, and the board follows it in the next frame; a restart keeps it.
TEST_F(MenuTest, AnOptionIsStoredAtOnceAndTheCardsFollowIt) {
    SaveBoard(ACES);
    BuildScene();
    ASSERT_GE(parts.Menus.OptionToggles.size(), 1u); // four colours first
    Engine::Toggle& fourColours = *parts.Menus.OptionToggles[0];
    const std::vector<std::uint32_t> twoColours = ClubFront(parts);
    OpenSoundByBar();
    Frames(2);
    EXPECT_FALSE(fourColours.IsOn());
    const std::size_t saves = SaveCount();
    Tap(Centre(fourColours.Transform()));
    Frames(2);
    EXPECT_TRUE(fourColours.IsOn());
    EXPECT_EQ(SaveCount(), saves + 1);
    const auto stored = Quorvel::Model::PlayerProfileModelJson::Read(
        *store->SavedValue(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->FourColourSuits);
    EXPECT_NE(ClubFront(parts), twoColours) << "the cards are painted again in four colours";
    CloseByButton(parts.Menus.SoundClose);
    Frames(2);

    const std::vector<std::uint32_t> fourColoured = ClubFront(parts);
    BuildScene();
    Frames(2);
    EXPECT_EQ(ClubFront(parts), fourColoured) << "a restart paints the stored choice";
    OpenSoundByBar();
    Frames(2);
    EXPECT_TRUE(parts.Menus.OptionToggles[0]->IsOn());
}

} // namespace SceneTest

namespace SceneTest {

// The rules row goes through the rules at each tap and stores the choice at once; the game in play
// keeps its rule, and the next deal is played with the chosen one.
TEST_F(MenuTest, TheRulesRowAppliesTheChosenRuleFromTheNextDeal) {
    using Quorvel::Model::RuleSetType;
    BuildScene();
    Quorvel::Manager::GameManager& manager = *parts.Managers.Game;
    ASSERT_TRUE(parts.Menus.DealRule);
    OpenSoundByBar();
    Frames(2);
    auto shows = [&](const std::string& name) {
        return parts.Menus.DealRuleName->Text().rfind(name, 0) == 0;
    };
    EXPECT_TRUE(shows("Tavorine")) << parts.Menus.DealRuleName->Text();
    for (const char* shown : {"Classic draw one", "Draw three"}) {
        Tap(Centre(parts.Menus.DealRule->Transform()));
        Frames(2);
        EXPECT_TRUE(shows(shown)) << parts.Menus.DealRuleName->Text();
    }
    const auto stored = Quorvel::Model::PlayerProfileModelJson::Read(
        *store->SavedValue(PlayerProfile::PLAYER_PREF_PLAYER_PROFILE));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->NextDealRule, RuleSetType::DrawThree);
    EXPECT_EQ(manager.Game()->RuleSet()->RuleSetModel().Type, RuleSetType::Classic3Draw);
    CloseByButton(parts.Menus.SoundClose);
    Frames(2);

    manager.StartNewGame();
    for (int frame = 0; frame < 600 && manager.LockCounter() > 0; ++frame) {
        Frames(1);
    }
    EXPECT_EQ(manager.Game()->RuleSet()->RuleSetModel().Type, RuleSetType::DrawThree);
    manager.DrawCard();
    EXPECT_EQ(manager.Game()->DrawStack()->DrawnCards().size(), 3u);

    // Round the list and back to the default.
    OpenSoundByBar();
    Frames(2);
    Tap(Centre(parts.Menus.DealRule->Transform()));
    Frames(2);
    EXPECT_TRUE(shows("Tavorine")) << parts.Menus.DealRuleName->Text();
}

} // namespace SceneTest
