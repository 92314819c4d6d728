/*
 * Shows the collection menu from the current player profile: the list of unlocked animations
 * decides each button's look, and the profile's random flag decides the toggle. While the menu is
 * open a listener on the toggle writes changes back, redraws and then saves; closing the menu or
 * destroying it takes that listener off. A preview is followed by polling: OnPreviewStarted sets a
 * flag, and the first Update that finds the preview over clears it, removes the back handler and
 * redraws.
 */
#include "ui/AnimationSelectionUI.h"

#include <algorithm>

#include "controller/PlayerProfile.h"
#include "manager/WinAnimationManager.h"
#include "ui/AnimationButton.h"
#include "ui/MenuProfile.h"

namespace Quorvel::UI {

void AnimationSelectionUI::Start() {
    RefreshButtonLockState();
}

void AnimationSelectionUI::OnDestroy() {
    DetachToggle();
}

int AnimationSelectionUI::AnimationCount() const {
    if (const Manager::WinAnimationManager* celebration = Manager::WinAnimationManager::Instance()) {
        return celebration->AnimationCount();
    }
    return static_cast<int>(AnimationButtons.size());
}

void AnimationSelectionUI::OnPreviewStarted() {
    previewWatched = true;
    // Asking Holds keeps a second preview from stacking a second handler. Once back has popped the
    // first one its id is no longer held, so the next preview pushes a new one.
    if (BackRouter* router = Router.Get(); router != nullptr && !router->Holds(previewBackHandler)) {
        previewBackHandler = router->Push(*this, [] {
            Manager::WinAnimationManager* celebration = Manager::WinAnimationManager::Instance();
            if (celebration == nullptr || !celebration->IsInMenu()) {
                // False tells the router that nothing was dismissed here, so the same press goes
                // on to the next handler.
                return false;
            }
            // Ended as if it had run its course: the canvases go, the menu shows what it unlocked.
            celebration->HideWinPopup();
            return true;
        });
    }
}

bool AnimationSelectionUI::PreviewRunning() const {
    const Manager::WinAnimationManager* celebration = Manager::WinAnimationManager::Instance();
    return celebration != nullptr && celebration->IsInMenu();
}

void AnimationSelectionUI::Update() {
    if (previewWatched && !PreviewRunning()) {
        previewWatched = false;
        if (BackRouter* router = Router.Get()) {
            // Needed when the preview ran out by itself; if back ended it, the handler is already
            // off the stack and the id is ignored.
            router->Remove(previewBackHandler);
        }
        // The preview may have unlocked the last animation, which turns random on.
        if (Engine::Toggle* toggle = AnimationRandomToggle.Get()) {
            if (const Controller::PlayerProfile* profile = MenuProfile::Current()) {
                toggle->SetIsOnWithoutNotify(profile->PlayRandomAnimations);
            }
        }
        RefreshButtonLockState();
    }
}

void AnimationSelectionUI::OpenMenu() {
    if (IsOpen()) {
        return;
    }
    MenuUI::OpenMenu();
    ShowBackdrop(Gradient, true);
    if (Engine::Toggle* toggle = AnimationRandomToggle.Get()) {
        if (const Controller::PlayerProfile* profile = MenuProfile::Current()) {
            toggle->SetIsOnWithoutNotify(profile->PlayRandomAnimations);
        }
        // Attached once per opening, so that a change of the toggle is not written and saved
        // twice.
        if (!toggleListener) {
            toggleListener =
                toggle->OnValueChanged().AddListener([this](bool value) { OnAnimationRandomChanged(value); });
        }
    }
    RefreshButtonLockState();
}

void AnimationSelectionUI::CloseMenu() {
    MenuUI::CloseMenu();
    ShowBackdrop(Gradient, false);
    DetachToggle();
}

void AnimationSelectionUI::DetachToggle() {
    if (Engine::Toggle* toggle = AnimationRandomToggle.Get(); toggle != nullptr && toggleListener) {
        toggle->OnValueChanged().RemoveListener(toggleListener);
    }
    // Cleared even when the toggle is gone, or the next OpenMenu would take the old id for a live
    // listener.
    toggleListener = {};
}

void AnimationSelectionUI::OnAnimationRandomChanged(bool PlayRandomAnimations) {
    Controller::PlayerProfile* profile = MenuProfile::Current();
    if (profile == nullptr) {
        return;
    }
    profile->PlayRandomAnimations = PlayRandomAnimations;
    if (PlayRandomAnimations) {
        // -1 means that no single animation is selected. Switching random off with unlocked
        // indices {2, 0} selects 2, the first in the list and not the lowest.
        profile->SelectedAnimation = -1;
    } else if (profile->SelectedAnimation == -1 && !profile->UnlockedAnimationsIndex.empty()) {
        profile->SelectedAnimation = profile->UnlockedAnimationsIndex.front();
    }
    // Both ways: switched off, the outline moves to the animation now selected.
    RefreshButtonLockState();
    MenuProfile::Save();
}

void AnimationSelectionUI::UncheckRandomToggle() {
    if (Engine::Toggle* toggle = AnimationRandomToggle.Get();
        toggle != nullptr && toggle->Interactable() && toggle->IsOn()) {
        toggle->SetIsOn(false);
    }
}

void AnimationSelectionUI::RefreshButtonLockState() {
    const Controller::PlayerProfile* profile = MenuProfile::Current();
    if (profile == nullptr) {
        return;
    }
    const auto& unlocked = profile->UnlockedAnimationsIndex;
    if (Engine::Toggle* toggle = AnimationRandomToggle.Get()) {
        // With 8 animations the toggle stays disabled at 7 unlocked and can be used at 8.
        toggle->SetInteractable(profile->UnlockedAnimationCount(AnimationCount()) >= AnimationCount());
    }
    for (const Engine::Ref<AnimationButton>& ref : AnimationButtons) {
        if (AnimationButton* button = ref.Get()) {
            // Matched by the button's own AnimationIndex, so the order of the button list does not
            // matter.
            if (std::find(unlocked.begin(), unlocked.end(), button->AnimationIndex) != unlocked.end()) {
                button->UnlockButton();
            } else {
                button->LockButton();
            }
        }
    }
}

} // namespace Quorvel::UI
