#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "ui/MenuUI.h"

namespace Quorvel::UI {

// The sound menu: a slider for the one volume of every card sound, stored in the player profile.
// A slider gesture writes the profile once, SAVE_DELAY seconds after its last step, and only then
// is the new volume heard. A save still waiting runs at once when the menu closes or the program
// ends, so a change made just before is never lost.
class SoundOptionsUI final : public MenuUI {
public:
    static constexpr const char* SAVE_OPERATION = "SaveSliderValue";
    static constexpr float SAVE_DELAY = 0.25f;

    // --- set in the scene; either may be missing
    // Backdrop shown while the menu is open.
    Engine::Ref<Engine::RectTransform> Gradient;
    // The volume; its range is the scene's.
    Engine::Ref<Engine::Slider> SoundSlider;

    // Shows the stored volume on the slider (without a save), then follows its changes.
    void OpenMenu() override;
    // Runs a waiting save, then closes; only this menu's own slider listener is removed.
    void CloseMenu() override;

    bool SavePending() const { return IsInvoking(SAVE_OPERATION); }

protected:
    void Awake() override;
    // Also reached when the scene is torn down at the program's end.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnSoundSliderChanged(float value);
    // Removes this menu's own listener from the slider, if it has one.
    void DetachSlider();
    // Saves the profile, then applies its volume.
    void SaveSliderValue();
    void SavePendingNow();

    Engine::ListenerId sliderListener;
};

} // namespace Quorvel::UI
