/*
 * Edits the sound volume with a delayed save. A slider change goes into the profile at once, but
 * writing it out and applying it to the sound manager wait until the slider has rested for
 * SAVE_DELAY. Closing or disabling the menu carries out a waiting save immediately, so the last
 * change is kept.
 */
#include "ui/SoundOptionsUI.h"

#include "controller/PlayerProfile.h"
#include "manager/GameManager.h"
#include "sound/SoundManager.h"

namespace Quorvel::UI {

using Manager::GameManager;

void SoundOptionsUI::Awake() {
    RegisterOperation(SAVE_OPERATION, [this] { SaveSliderValue(); });
}

void SoundOptionsUI::OpenMenu() {
    if (IsOpen()) {
        return;
    }
    MenuUI::OpenMenu();
    ShowBackdrop(Gradient, true);
    if (Engine::Slider* slider = SoundSlider.Get()) {
        GameManager* manager = GameManager::Instance();
        // Set without notifying, since showing the stored volume would otherwise schedule a save.
        if (manager != nullptr && manager->PlayerProfile() != nullptr) {
            slider->SetValueWithoutNotify(manager->PlayerProfile()->SoundVolume);
        }
        if (!sliderListener) {
            sliderListener =
                slider->OnValueChanged().AddListener([this](float value) { OnSoundSliderChanged(value); });
        }
    }
}

void SoundOptionsUI::CloseMenu() {
    // Runs before the base class hides the object, while the delayed save can still be found
    // pending.
    SavePendingNow();
    MenuUI::CloseMenu();
    ShowBackdrop(Gradient, false);
    DetachSlider();
}

void SoundOptionsUI::OnDisable() {
    // Covers the menu being disabled by something other than CloseMenu; after a normal close
    // nothing is pending.
    SavePendingNow();
}

void SoundOptionsUI::OnDestroy() {
    // The slider may outlive the menu: it must not call into a menu that has gone.
    DetachSlider();
}

void SoundOptionsUI::DetachSlider() {
    if (Engine::Slider* slider = SoundSlider.Get(); slider != nullptr && sliderListener) {
        slider->OnValueChanged().RemoveListener(sliderListener);
    }
    sliderListener = {};
}

void SoundOptionsUI::OnSoundSliderChanged(float value) {
    // Each change restarts the wait, so a drag through many values ends in one save.
    CancelInvoke(SAVE_OPERATION);
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->PlayerProfile() == nullptr) {
        return;
    }
    // Kept as the slider gives it: the sound manager clamps what it applies.
    manager->PlayerProfile()->SoundVolume = value;
    Invoke(SAVE_OPERATION, SAVE_DELAY);
}

void SoundOptionsUI::SaveSliderValue() {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->PlayerProfile() == nullptr) {
        return;
    }
    manager->SavePlayerProfile();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->SetAudioSourceVolume(manager->PlayerProfile()->SoundVolume);
    }
}

void SoundOptionsUI::SavePendingNow() {
    // Closing without a waiting change writes nothing.
    if (SavePending()) {
        CancelInvoke(SAVE_OPERATION);
        SaveSliderValue();
    }
}

} // namespace Quorvel::UI
