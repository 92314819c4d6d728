/*
 * Handles one button of the win animation menu: a click selects its animation, or previews it when
 * it is already the selected one. The choice lives in the player profile, and the button's outline
 * is derived from it.
 */
#include "ui/AnimationButton.h"

#include <algorithm>
#include <string>

#include "controller/PlayerProfile.h"
#include "manager/WinAnimationManager.h"
#include "platform/Log.h"
#include "ui/AnimationSelectionUI.h"
#include "ui/MenuProfile.h"

namespace Quorvel::UI {

void AnimationButton::OnAnimationButtonClicked() {
    Controller::PlayerProfile* profile = MenuProfile::Current();
    if (profile == nullptr) {
        return;
    }
    // Tested before the selection below changes, so the click that selects an animation does not
    // also preview it. Random play is not considered: with animation 2 selected and random play
    // on, clicking button 2 starts the preview and then turns random play off.
    if (profile->SelectedAnimation == AnimationIndex) {
        Platform::Log::Info("AnimationButton.OnAnimationButtonClicked - Want to play the animation index : " +
                            std::to_string(AnimationIndex));
        Manager::WinAnimationManager* celebration = Manager::WinAnimationManager::Instance();
        if (celebration != nullptr && celebration->CelebrationRuns()) {
            // The preview would remove the won game's animation, unlock another and end without
            // the popup.
            Platform::Log::Info(
                "AnimationButton.OnAnimationButtonClicked - A celebration runs, no preview until it is over");
        } else if (celebration != nullptr) {
            // The menu flag is set before the canvas is shown, and taken back if no beat has
            // started.
            celebration->SetIsInMenu(true);
            celebration->ShowWinCanvas();
            if (celebration->CurrentBeat() == Manager::WinAnimationManager::Beat::None) {
                // Nothing started (the celebration lacks its canvas): no preview to wait for.
                celebration->SetIsInMenu(false);
            } else if (AnimationSelectionUI* menu = ParentMenu.Get()) {
                menu->OnPreviewStarted();
            }
        }
    }
    const auto& unlocked = profile->UnlockedAnimationsIndex;
    // An animation that is not unlocked leaves the selection and the random setting unchanged,
    // though the menu refresh and the save still follow.
    if (std::find(unlocked.begin(), unlocked.end(), AnimationIndex) != unlocked.end()) {
        profile->PlayRandomAnimations = false;
        profile->SelectedAnimation = AnimationIndex;
    }
    if (AnimationSelectionUI* menu = ParentMenu.Get()) {
        menu->RefreshButtonLockState();
    }
    MenuProfile::Save();
}

void AnimationButton::LockButton() {
    if (Engine::SceneObject* locker = Locker.Get()) {
        locker->SetActive(true);
    }
    if (Engine::SceneObject* outline = SelectedOutline.Get()) {
        outline->SetActive(false);
    }
    if (Engine::Button* button = Button.Get()) {
        button->SetInteractable(false);
    }
}

void AnimationButton::UnlockButton() {
    if (Engine::Button* button = Button.Get()) {
        button->SetInteractable(true);
    }
    if (Engine::SceneObject* locker = Locker.Get()) {
        locker->SetActive(false);
    }
    // LockButton hides the outline whatever the selection, so unlocking has to work it out again.
    CheckIfSelected();
}

void AnimationButton::CheckIfSelected() {
    const Controller::PlayerProfile* profile = MenuProfile::Current();
    // While random play is on no button is outlined, even the one whose index is still stored as
    // selected. Without a profile the outline is hidden too.
    const bool selected =
        profile != nullptr && profile->SelectedAnimation == AnimationIndex && !profile->PlayRandomAnimations;
    if (Engine::SceneObject* outline = SelectedOutline.Get()) {
        outline->SetActive(selected);
    }
}

} // namespace Quorvel::UI
