/*
 * Drives the win celebration as a small state machine whose state is the beat field. ShowWinCanvas
 * sets Background, ShowAnimation accepts only that beat and moves to Animation, and
 * EndAnimationBeat leads to Popup or, in a preview, through HideWinPopup back to None. Late or
 * repeated reports fail the beat checks and change nothing. isInMenu must be set before the first
 * beat, since it decides the sort order, whether the game records the win and how the run ends.
 * The choice of animation reads and updates the player profile reached through the game manager.
 */
#include "manager/WinAnimationManager.h"

#include <algorithm>
#include <string>

#include "controller/Game.h"
#include "controller/PlayerProfile.h"
#include "engine/core/Scene.h"
#include "manager/AnimationCanvas.h"
#include "manager/GameManager.h"
#include "manager/PushNotifManager.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "view/MotionStyle.h"

namespace Quorvel::Manager {

void WinAnimationManager::Awake() {
    if (!ClaimInstance(this)) {
        GetScene().Destroy(*this);
    }
}

void WinAnimationManager::OnDestroy() {
    ReleaseInstance(this);
}

Controller::PlayerProfile* WinAnimationManager::Profile() {
    GameManager* game = GameManager::Instance();
    return game != nullptr ? game->PlayerProfile() : nullptr;
}

// --- the three beats

void WinAnimationManager::ShowWinCanvas() {
    Engine::Canvas* popupCanvas = WinPopupCanvas.Get();
    if (popupCanvas == nullptr || !WinPopupAnimator) {
        Platform::Log::Warning(
            "WinAnimationManager.ShowWinCanvas - the scene gives no win popup canvas or animator");
        return;
    }
    // An animation still running from an earlier celebration or playback is removed before the
    // canvases are reset.
    if (Manager::AnimationCanvas* canvas = AnimationCanvas.Get()) {
        canvas->StopSelected();
    }
    // Hidden, then shown: the popup's and the background's state machines start from their first
    // state.
    HideCanvases();
    SetPlay(WinPopupAnimator.Get(), false);
    popupCanvas->Object().SetActive(true);
    if (Engine::Animator* background = BackgroundAnimator.Get()) {
        background->SetBool(PLAY, true);
    } else {
        Platform::Log::Warning("WinAnimationManager.ShowWinCanvas - the scene gives no background animator");
    }
    if (isInMenu) {
        popupCanvas->SetSortOrder(OrderInsideMenu);
    }
    withoutAnimation = false;
    beat = Beat::Background;
}

void WinAnimationManager::ShowWonPopup() {
    ShowWinCanvas();
    // Set after the call because ShowWinCanvas clears the flag; when the canvas could not be shown
    // from a resting state, the beat is not Background and the flag stays false.
    withoutAnimation = beat == Beat::Background;
}

void WinAnimationManager::ShowAnimation() {
    Manager::AnimationCanvas* canvas = AnimationCanvas.Get();
    if (canvas == nullptr) {
        Platform::Log::Warning("WinAnimationManager.ShowAnimation - the scene gives no animation canvas");
        return;
    }
    if (beat != Beat::Background) {
        // A background that reports its end twice must not unlock a second animation.
        Platform::Log::Info("WinAnimationManager.ShowAnimation - no celebration waits for its animation");
        return;
    }
    Platform::Log::Info("WinAnimationManager.ShowAnimation");
    canvas->Object().SetActive(true);
    beat = Beat::Animation;
    // Nothing is chosen, so the last index and the unlock flag are reset to keep the popup from
    // showing the result of an earlier celebration.
    if (withoutAnimation) {
        lastAnimationIndex = -1;
        lastAnimationUnlocked = false;
        EndAnimationBeat();
        return;
    }
    // From here the win is celebrated: the saved game stops owing it in the save that stores the
    // unlock, or in a save of its own when nothing is unlocked.
    GameManager* manager = isInMenu ? nullptr : GameManager::Instance();
    Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    // This comes before GetNextAnimations because an unlock in there saves the profile, and the
    // mark has to be set by then. A preview has no game here, so it neither marks nor records a
    // win.
    const bool held = game != nullptr && game->MarkCelebrationHeld();
    if (held) {
        manager->RecordWin();
    }
    const Engine::Template* next = GetNextAnimations();
    // The flag is also false when the chosen template is null, so this save then runs even after
    // an unlock that has already saved.
    if (held && !lastAnimationUnlocked) {
        Platform::Services::Preferences().Save();
    }
    if (next == nullptr) {
        // No end would ever be reported: the popup (or the end of the preview) comes at once.
        EndAnimationBeat();
        return;
    }
    // Calm motion: the animation is chosen and unlocked as ever, and a still wreath of cards stands
    // behind the popup instead. A preview asked for in the collection still plays.
    if (Engine::SceneObject* still = StillCelebration.Get();
        still != nullptr && !isInMenu && View::MotionStyle::Calm()) {
        Platform::Log::Info("WinAnimationManager.ShowAnimation - a still celebration for calm motion");
        // EndAnimationBeat leaves this object active, so it stays behind the popup until
        // HideCanvases hides it.
        still->SetActive(true);
        EndAnimationBeat();
        return;
    }
    // The beat stays at Animation until one of the OnAnimationEnded overloads accepts a report.
    canvas->PlayAnimationObject(next);
}

void WinAnimationManager::OnAnimationEnded() {
    Manager::AnimationCanvas* canvas = AnimationCanvas.Get();
    if (beat != Beat::Animation || canvas == nullptr || !canvas->IsPlaying()) {
        Platform::Log::Info("WinAnimationManager.OnAnimationEnded - no animation of the celebration runs");
        return;
    }
    EndAnimationBeat();
}

void WinAnimationManager::OnAnimationEnded(const Engine::SceneObject& reporter) {
    Manager::AnimationCanvas* canvas = AnimationCanvas.Get();
    // Runs ties the report to its sender: a part of some other animation is logged and ignored
    // even while the celebration's own animation is on screen.
    if (beat != Beat::Animation || canvas == nullptr || !canvas->Runs(reporter)) {
        Platform::Log::Info("WinAnimationManager.OnAnimationEnded - not the animation of the celebration : " +
                            reporter.Name());
        return;
    }
    EndAnimationBeat();
}

// The shared end of the second beat, reached from the end reports and directly from ShowAnimation
// when there is nothing to play. It clears the animation canvas first, then raises the popup for a
// won game or closes everything for a preview.
void WinAnimationManager::EndAnimationBeat() {
    Manager::AnimationCanvas* canvas = AnimationCanvas.Get();
    Engine::Animator* popup = WinPopupAnimator.Get();
    if (canvas == nullptr || popup == nullptr) {
        Platform::Log::Warning(
            "WinAnimationManager.OnAnimationEnded - the scene gives no animation canvas or popup");
        return;
    }
    canvas->StopSelected();
    canvas->Object().SetActive(false);
    if (!isInMenu) {
        Platform::Log::Info("WinAnimationManager.OnAnimationEnded - the win popup comes up");
        popup->SetBool(PLAY, true);
        beat = Beat::Popup;
        return;
    }
    // The sort order is put back here because isInMenu is cleared next, and HideWinPopup restores
    // the order only while that flag is set.
    if (Engine::Canvas* popupCanvas = WinPopupCanvas.Get()) {
        popupCanvas->SetSortOrder(OrderOutsideMenu);
    }
    isInMenu = false;
    HideWinPopup();
}

void WinAnimationManager::HideWinPopup() {
    Engine::Canvas* popupCanvas = WinPopupCanvas.Get();
    if (popupCanvas == nullptr) {
        return;
    }
    HideCanvases();
    if (Manager::AnimationCanvas* canvas = AnimationCanvas.Get()) {
        canvas->StopSelected();
    }
    SetPlay(WinPopupAnimator.Get(), false);
    SetPlay(BackgroundAnimator.Get(), false);
    // Applies when a preview is closed before its animation has ended; otherwise the popup canvas
    // would keep its place above the menus.
    if (isInMenu) {
        popupCanvas->SetSortOrder(OrderOutsideMenu);
        isInMenu = false;
    }
    withoutAnimation = false;
    beat = Beat::None;
}

void WinAnimationManager::HideCanvases() {
    if (Engine::Canvas* popupCanvas = WinPopupCanvas.Get()) {
        popupCanvas->Object().SetActive(false);
    }
    if (Manager::AnimationCanvas* canvas = AnimationCanvas.Get()) {
        canvas->Object().SetActive(false);
    }
    if (Engine::SceneObject* still = StillCelebration.Get()) {
        still->SetActive(false);
    }
}

void WinAnimationManager::SetPlay(Engine::Animator* animator, bool value) {
    if (animator != nullptr) {
        animator->SetBool(PLAY, value);
    }
}

// --- the choice

int WinAnimationManager::UnlockedAnimationCount() const {
    const Controller::PlayerProfile* profile = Profile();
    // Without a profile the count is 0, so the animations read as locked.
    return profile != nullptr ? profile->UnlockedAnimationCount(AnimationCount()) : 0;
}

// The player's selection is honoured only once the collection is complete, and only when it names
// an animation of the list; otherwise a random index, unlocking first while some are locked.
const Engine::Template* WinAnimationManager::GetNextAnimations() {
    lastAnimationIndex = -1;
    lastAnimationUnlocked = false;
    const Controller::PlayerProfile* profile = Profile();
    if (profile == nullptr) {
        Platform::Log::Warning("WinAnimationManager.GetNextAnimations - no player profile");
        return nullptr;
    }
    const int n = AnimationCount();
    const int selected = profile->SelectedAnimation;
    int index = -1;
    // With 5 animations, all unlocked, random play off and a selection of 3, the index is 3. With
    // only 4 unlocked the selection is passed over and the locked one is unlocked and played.
    if (!profile->PlayRandomAnimations && selected >= 0 && selected < n && UnlockedAnimationCount() >= n) {
        index = selected;
    } else {
        index = RandomAnimationIndex();
    }
    // Catches the -1 of a failed unlock as well as a list entry without a template.
    if (index < 0 || index >= n || AnimationTemplates[static_cast<std::size_t>(index)] == nullptr) {
        Platform::Log::Error("WinAnimationManager.GetNextAnimations - Error in result");
        // An unlock made just before stays in the profile; only the report of it to the popup is
        // withdrawn.
        lastAnimationUnlocked = false;
        return nullptr;
    }
    lastAnimationIndex = index;
    return AnimationTemplates[static_cast<std::size_t>(index)].get();
}

int WinAnimationManager::RandomAnimationIndex() {
    const int n = AnimationCount();
    if (UnlockedAnimationCount() < n) {
        // While anything is locked, the draw is limited to locked animations, so a celebration
        // does not repeat one already held.
        int index = UnlockNewRandomAnimationIndex();
        lastAnimationUnlocked = index >= 0;
        return index;
    }
    return Platform::Services::Random().Range(0, n);
}

int WinAnimationManager::UnlockNewRandomAnimationIndex() {
    Controller::PlayerProfile* profile = Profile();
    const int n = AnimationCount();
    // This guard is what lets the loop below finish: once all N are held, no draw could succeed.
    if (profile == nullptr || UnlockedAnimationCount() >= n) {
        return -1;
    }
    // Ends: at least one index of [0, N) is not held.
    const auto& unlocked = profile->UnlockedAnimationsIndex;
    int index = 0;
    // With 3 animations and 0 and 2 held, draws of 0 or 2 are repeated until 1 comes up.
    do {
        index = Platform::Services::Random().Range(0, n);
    } while (std::find(unlocked.begin(), unlocked.end(), index) != unlocked.end());
    profile->AddAnimationUnlockIndex(index);
    // True just once, at the unlock that completes the list. Random play is switched on and the
    // selection cleared, so later celebrations draw from the whole list until the player chooses;
    // the pending reminder has lost its purpose and is cancelled.
    if (UnlockedAnimationCount() == n) {
        profile->PlayRandomAnimations = true;
        profile->SelectedAnimation = -1;
        if (PushNotifManager* reminder = PushNotifManager::Instance()) {
            reminder->CancelNotification();
        }
    }
    // Saving comes last so that the new index and the reset selection are stored together.
    if (GameManager* game = GameManager::Instance()) {
        game->SavePlayerProfile();
    }
    return index;
}

} // namespace Quorvel::Manager
