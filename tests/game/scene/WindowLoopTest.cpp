// The board scene run by the windowed frame loop on a clock that moves only while the loop sleeps
// or waits: with no input but the taps a case scripts, every stretch of play that runs by itself
// (the finishing run, each celebration, a deal, a restored board's start-up) gets to its end. A
// part that waits for time to pass without asking for its frame leaves the loop blocked there.

#include "game/scene/SceneTestSupport.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <sstream>

#include "content/IconPicture.h"
#include "content/PanelPicture.h"
#include "content/animations/WinAnimations.h"
#include "controller/PlayerProfile.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Picture.h"
#include "engine/ui/RectTransform.h"
#include "manager/WinAnimationManager.h"
#include "model/PlayerProfileModelJson.h"
#include "platform/ManualClock.h"
#include "platform/RecordingLocalNotifications.h"
#include "view/CardShake.h"
#include "view/CardTravelAnimation.h"

namespace SceneTest {
namespace {

using Beat = Quorvel::Manager::WinAnimationManager::Beat;

// A window whose waits move the manual clock. Input arrives only as scripted, at a set time, and
// ends a wait early as a real event does; a scripted change outside the program (a lock let go)
// happens on time but wakes nothing. A wait without a timeout and with no input to come would last
// for ever: the window closes and says so.
class ScriptedWindow final : public Engine::LoopWindow {
public:
    struct Event {
        double At;
        bool Wakes;
        std::function<void(Engine::Scene&)> Do;
    };

    explicit ScriptedWindow(Platform::ManualClock& clock) : clock(clock) {}

    std::deque<Event> Script; // in time order
    std::function<bool()> Done;
    double Deadline = 0.0;
    long long IterationLimit = 0;
    long long Iterations = 0;
    long long Shown = 0;
    bool BlockedForGood = false;

    bool Pump(Engine::Scene& pumped, bool&) override {
        scene = &pumped;
        PlayDue();
        ++Iterations;
        return !BlockedForGood && !(Script.empty() && Done()) && clock.MonotonicSeconds() < Deadline &&
               Iterations < IterationLimit;
    }
    void Show(Engine::Scene&, bool, long long) override { ++Shown; }
    void Sleep(double seconds) override { Pass(clock.MonotonicSeconds() + seconds); }
    void WaitForEvents(double seconds) override {
        const double until = seconds < 0.0 ? -1.0 : clock.MonotonicSeconds() + seconds;
        const auto input = std::find_if(Script.begin(), Script.end(), [](const Event& e) { return e.Wakes; });
        if (input != Script.end() && (until < 0.0 || input->At < until)) {
            Pass(input->At);
        } else if (until >= 0.0) {
            Pass(until);
        } else {
            Pass(Script.empty() ? clock.MonotonicSeconds() : Script.back().At);
            BlockedForGood = true;
        }
    }

private:
    // Moves the clock to `until`, making the changes that fall on the way when they fall.
    void Pass(double until) {
        while (!Script.empty() && !Script.front().Wakes && Script.front().At <= until) {
            clock.Advance(Script.front().At - clock.MonotonicSeconds());
            PlayDue();
        }
        clock.Advance(until - clock.MonotonicSeconds());
    }
    void PlayDue() {
        while (!Script.empty() && Script.front().At <= clock.MonotonicSeconds()) {
            const Event event = Script.front();
            Script.pop_front();
            event.Do(*scene);
        }
    }

    Platform::ManualClock& clock;
    Engine::Scene* scene = nullptr; // the one the loop runs
};

class WindowLoopTest : public SceneFixture {
protected:
    WindowLoopTest() {
        clock->SetMonotonicSeconds(1000.0);
        Platform::Services::SetClock(clock);
    }

    // A scene on the loop's clock whose start-up has not run yet.
    void BuildUnstarted(const Content::BoardSceneOptions& options = {}) {
        DropScene();
        scene = std::make_unique<Engine::Scene>();
        scene->GetScreen().SetSize(WIDTH, HEIGHT);
        Engine::BuildScope scope(*scene);
        parts = Content::BoardScene::Build(*scene, options);
    }
    void FreshStore() {
        store = std::make_shared<Platform::MemoryPreferenceStore>();
        Platform::Services::SetPreferences(store);
    }
    // A scene started on the fixed step, then handed to the loop's clock.
    void BuildStarted() {
        BuildScene();
        scene->Clock().UseRealTime();
    }

    // Frames on the fixed step until `done` (at most `limit`), counting those that change the
    // picture: the window must draw about as many, or some part idled where it should have moved.
    long long FixedStepChangedFrames(const std::function<bool()>& done, int limit = 60 * 30) {
        scene->Clock().SetFixedStep(STEP);
        scene->TakeRenderDirty();
        long long changed = 0;
        for (int i = 0; i < limit && !done(); ++i) {
            const std::uint64_t touches = Engine::Picture::TouchCount();
            Step();
            changed += (scene->TakeRenderDirty() || Engine::Picture::TouchCount() != touches) ? 1 : 0;
        }
        EXPECT_TRUE(done()) << "on the fixed step";
        return changed;
    }

    // Runs the loop until `done` holds with the script played, at most `seconds` of the clock and
    // `iterations` turns of the loop. The text says where it stopped.
    std::string RunLoop(const std::function<bool()>& done, double seconds, long long iterations) {
        window.Done = done;
        window.Deadline = clock->MonotonicSeconds() + seconds;
        window.IterationLimit = iterations;
        window.Iterations = 0;
        window.Shown = 0;
        window.BlockedForGood = false;
        const double from = clock->MonotonicSeconds();
        Engine::FrameLoop(*scene, window, 0).Run();
        if (window.Script.empty() && done()) {
            return {};
        }
        std::ostringstream text;
        text << "not done after " << window.Iterations << " turns and " << clock->MonotonicSeconds() - from
             << " s" << (window.BlockedForGood ? ", the loop waiting for an event with nothing due" : "");
        return text.str();
    }
    // Runs the loop for `seconds` of the clock (less if it comes to rest for good); the frames drawn.
    long long RunFor(double seconds) {
        RunLoop([] { return false; }, seconds, static_cast<long long>(seconds * 120.0));
        return window.Shown;
    }
    // A tap at `at` seconds from now, where `where` says when it comes.
    void ScriptTap(double at, std::function<Engine::Vector2()> where) {
        const double now = clock->MonotonicSeconds();
        window.Script.push_back(
            {now + at, true, [where](Engine::Scene& s) { s.GetInput().PushPointerDown(where()); }});
        window.Script.push_back(
            {now + at + 0.1, true, [where](Engine::Scene& s) { s.GetInput().PushPointerUp(where()); }});
    }
    // A change outside the program at `at` seconds from now, which the window is not told of.
    void ScriptChange(double at, std::function<void()> change) {
        window.Script.push_back(
            {clock->MonotonicSeconds() + at, false, [change](Engine::Scene&) { change(); }});
    }

    // A stored profile with every animation unlocked, random play off and `selected` chosen.
    void SaveProfileAllUnlocked(int selected) {
        Quorvel::Model::PlayerProfileModel profile;
        for (int i = 0; i < static_cast<int>(Content::WinAnimations::Templates().size()); ++i) {
            profile.UnlockedAnimationsIndex.push_back(i);
        }
        profile.PlayRandomAnimations = false;
        profile.SelectedAnimation = selected;
        store->SetString(Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE,
                         *Quorvel::Model::PlayerProfileModelJson::Write(profile));
        store->Save();
    }
    // A picture painted for its size on screen, and whether it was painted again since.
    struct Repaint {
        std::function<int()> Count;
        int Before;
        bool Painted() const { return Count() > Before; }
    };
    // The panels and icons shown now.
    std::vector<Repaint> ActivePictures() const {
        std::vector<Repaint> out;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            std::vector<Content::IconPicture*> icons;
            std::vector<Content::PanelPicture*> panels;
            scene->Root(i).GetComponentsInChildren(icons);
            scene->Root(i).GetComponentsInChildren(panels);
            for (Content::IconPicture* icon : icons) {
                Engine::Ref<Content::IconPicture> ref = icon;
                out.push_back({[ref] { return ref ? ref->PaintCount() : 1 << 30; }, icon->PaintCount()});
            }
            for (Content::PanelPicture* panel : panels) {
                Engine::Ref<Content::PanelPicture> ref = panel;
                out.push_back({[ref] { return ref ? ref->PaintCount() : 1 << 30; }, panel->PaintCount()});
            }
        }
        return out;
    }

    Quorvel::Manager::WinAnimationManager& Celebration() const { return *parts.Celebration.Manager; }

    std::shared_ptr<Platform::ManualClock> clock = std::make_shared<Platform::ManualClock>();
    ScriptedWindow window{*clock};
};

// Nine cards of each suit home, the rest in four face-up columns: three stores start the run.
const Board NEAR_WON = {{"KH QS JH 10S", "KS QH JS 10H", "KD QC JD 10C", "KC QD JC 10D", "", "", ""},
                        {"AH 2H 3H 4H 5H 6H 7H 8H 9H", "AS 2S 3S 4S 5S 6S 7S 8S 9S",
                         "AD 2D 3D 4D 5D 6D 7D 8D 9D", "AC 2C 3C 4C 5C 6C 7C 8C 9C"},
                        ""};

TEST_F(WindowLoopTest, TheFinishingRunGetsToTheWinAndTheCelebrationToItsPopup) {
    const auto popupUp = [this] {
        return Celebration().CurrentBeat() == Beat::Popup && !Manager().IsLocked();
    };
    const std::vector<std::string> tens = {"10H", "10S", "10D"};
    constexpr double TAP_EVERY = 1.5;
    // Both runs play the same celebration: a win with animations locked unlocks one at random.
    SaveProfileAllUnlocked(0);
    SaveBoard(NEAR_WON);
    BuildScene();
    long long changed = 0;
    for (const std::string& ten : tens) {
        Tap(ten);
        const int idle = static_cast<int>(TAP_EVERY / STEP) - 2;
        int frames = 0;
        changed += FixedStepChangedFrames([&] { return ++frames > idle; });
    }
    changed += FixedStepChangedFrames(popupUp);

    SaveProfileAllUnlocked(0);
    SaveBoard(NEAR_WON);
    BuildStarted();
    double at = 0.0;
    for (const std::string& ten : tens) {
        ScriptTap(at, [this, ten] { return GrabPoint(*ViewOf(ten)); });
        at += TAP_EVERY;
    }
    EXPECT_EQ(RunLoop([this] { return CurrentGame().IsWon(); }, 30.0, 4000), "");
    long long shown = window.Shown;
    EXPECT_EQ(RunLoop(popupUp, 30.0, 4000), "");
    shown += window.Shown;
    EXPECT_GE(shown, changed * 9 / 10) << "drew " << shown << " frames of " << changed;
}

TEST_F(WindowLoopTest, EveryWinAnimationPlaysThroughToThePopupDrawingWhatTheFixedStepDraws) {
    const int n = static_cast<int>(Content::WinAnimations::Templates().size());
    const auto popupUp = [this] {
        return Celebration().CurrentBeat() == Beat::Popup && !Manager().IsLocked();
    };
    for (int index = 0; index < n; ++index) {
        SaveProfileAllUnlocked(index);
        const std::string name = Content::WinAnimations::Templates()[static_cast<std::size_t>(index)]->Name();

        BuildScene();
        Manager().FakeGameWin();
        const long long changed = FixedStepChangedFrames(popupUp);

        // In the window the same celebration ends on its own and draws about as many frames.
        BuildStarted();
        Manager().FakeGameWin();
        EXPECT_EQ(RunLoop(popupUp, 30.0, 4000), "") << name;
        EXPECT_EQ(Celebration().LastAnimationIndex(), index) << name;
        EXPECT_GE(window.Shown, changed * 9 / 10)
            << name << " drew " << window.Shown << " frames of " << changed;
    }
}

TEST_F(WindowLoopTest, TheStartUpOfAFreshAndOfARestoredBoardAndANewDealEachSettle) {
    const auto settled = [this] {
        return GameManager::Instance() != nullptr && Manager().StartupDone() && !Manager().IsLocked() &&
               !scene->PresentationHeld();
    };
    const Board restored = {{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "#9D AS"}, {}, ""};
    // A first run deals; a restored board turns its revealed cards.
    for (const Board* board : {static_cast<const Board*>(nullptr), &restored}) {
        const char* what = board == nullptr ? "fresh start" : "restored start";
        const auto build = [&] {
            FreshStore();
            if (board != nullptr) {
                SaveBoard(*board);
            }
            BuildUnstarted();
        };
        // What moves once the board is up (the cards turning) moves in the window too.
        constexpr double AFTER = 3.0;
        build();
        FixedStepChangedFrames(settled);
        int frames = 0;
        const long long changed =
            FixedStepChangedFrames([&] { return ++frames > static_cast<int>(AFTER / STEP); });
        build();
        EXPECT_EQ(RunLoop(settled, 20.0, 3000), "") << what;
        const long long shown = RunFor(AFTER);
        EXPECT_GE(shown, changed * 9 / 10) << what << " drew " << shown << " frames of " << changed;
    }

    // The bar's "New game" on a board without moves deals at once.
    const auto dealt = [&] { return log.Contains("GameManager.StartNewGame") && settled(); };
    const auto newGame = [this] { return Centre(parts.Layout.NewGame.Button->Transform()); };
    BuildScene();
    log.Clear();
    Tap(newGame());
    const long long changed = FixedStepChangedFrames(dealt);
    BuildStarted();
    log.Clear();
    ScriptTap(0.0, newGame);
    EXPECT_EQ(RunLoop(dealt, 20.0, 3000), "");
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 0u);
    EXPECT_GE(window.Shown, changed * 9 / 10) << "drew " << window.Shown << " frames of " << changed;
}

// A card without a move (9H), one with (2S).
const Board TAPS{
    {"#2C 7S", "#4D 6D 5C", "KD", "", "#5H 3C", "#3D 9H", "#4C 8S"}, {"AH 2H", "AS", "", ""}, "2S"};

TEST_F(WindowLoopTest, WhatTheBoardShowsForAWhileGoesOnItsOwn) {
    struct Case {
        const char* What;
        Content::BoardSceneOptions Options;
        std::optional<Board> Saved;
        std::function<void()> Script;
        std::function<bool()> Over;
    };
    Content::BoardSceneOptions notKept;
    notKept.ProgressNotKept = true;
    Content::BoardSceneOptions winAt;
    winAt.WinAtFrame = 200;
    std::shared_ptr<Platform::RecordingLocalNotifications> reminders;
    std::vector<Repaint> pictures;
    const auto drawCard = [this] { return Centre(parts.Layout.Pile.DrawCard->Transform()); };
    const std::vector<Case> cases = {
        {"a tap without a move shakes the card, which comes to rest",
         {},
         TAPS,
         [this] { ScriptTap(0.5, [this] { return GrabPoint(*ViewOf("9H")); }); },
         [this] { return ViewOf("9H")->Object().GetComponent<Quorvel::View::CardShake>() == nullptr; }},
        {"a tap that moves a card flies it home",
         {},
         TAPS,
         [this] { ScriptTap(0.5, [this] { return GrabPoint(*ViewOf("2S")); }); },
         [this] {
             return FoundationText(1) == "AS 2S" && !Manager().IsLocked() &&
                    ViewOf("2S")->Object().GetComponent<Quorvel::View::CardTravelAnimation>() == nullptr;
         }},
        {"a resized window has its felt, panels and icons painted again once the size holds",
         {},
         {},
         [&] {
             RunFor(2.0); // the first paints have settled
             pictures = ActivePictures();
             window.Script.push_back({clock->MonotonicSeconds() + 0.5, true,
                                      [](Engine::Scene& s) { s.GetScreen().SetSize(600, 1000); }});
         },
         [&] {
             return parts.Felt->PaintedWidth() == 600 &&
                    std::all_of(pictures.begin(), pictures.end(), [](const auto& p) { return p.Painted(); });
         }},
        {"a preview from the collection plays to its end under the open menu",
         {},
         {},
         [this] {
             SaveProfileAllUnlocked(0);
             window.Script.push_back({clock->MonotonicSeconds() + 0.5, true, [this](Engine::Scene&) {
                                          parts.Menus.InGame->OpenAnimationSelection();
                                      }});
             const auto button = [this] { return Centre(parts.Menus.AnimationButtons[0]->Transform()); };
             ScriptTap(1.0, button);
             ScriptTap(1.5, button);
         },
         [this] {
             return log.Contains("Want to play the animation index : 0") &&
                    !parts.Menus.Selection->PreviewRunning() && Celebration().CurrentBeat() == Beat::None &&
                    parts.Menus.Selection->IsOpen();
         }},
        {"the reminder is scheduled after the start-up",
         {},
         {},
         {},
         [&] { return reminders->ScheduleCalls().size() == 1; }},
        {"the volume set on the slider is stored after its delay",
         {},
         {},
         [this] {
             window.Script.push_back({clock->MonotonicSeconds() + 0.5, true, [this](Engine::Scene&) {
                                          parts.Menus.Sound->OpenMenu();
                                          parts.Menus.VolumeSlider->SetValue(0.25f);
                                      }});
         },
         [this] {
             auto profile = Quorvel::Model::PlayerProfileModelJson::Read(
                 store->GetString(Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE, ""));
             return profile && profile->SoundVolume == 0.25f;
         }},
        {"the unsaved-progress notice fades",
         notKept,
         {},
         {},
         [this] { return !parts.UnsavedNotice->IsShown(); }},
        {"the celebration asked for at a frame plays",
         winAt,
         {},
         {},
         [this] { return Celebration().CurrentBeat() == Beat::Popup; }},
        {"a move refused by the store is written once it takes writes again",
         {},
         {},
         [&] {
             store->SetSaveFails(true);
             ScriptTap(0.5, drawCard);
             ScriptChange(2.0, [this] { store->SetSaveFails(false); });
         },
         [this] { return CurrentGame().PlayerMoves().size() == 1 && !store->HasUnsavedChanges(); }},
    };
    for (const Case& c : cases) {
        reminders = std::make_shared<Platform::RecordingLocalNotifications>();
        Platform::Services::SetNotifications(reminders);
        FreshStore();
        if (c.Saved) {
            SaveBoard(*c.Saved);
        }
        BuildUnstarted(c.Options);
        if (c.Script) {
            c.Script();
        }
        EXPECT_EQ(RunLoop(c.Over, 20.0, 3000), "") << c.What;
    }
}

} // namespace
} // namespace SceneTest
