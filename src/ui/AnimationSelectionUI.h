#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "ui/MenuUI.h"

namespace Quorvel::UI {

class AnimationButton;

// The collection of win animations: one button per animation, locked ones with a lock, the
// selected one outlined, and a toggle for a random animation at each win, which can be changed
// once every animation is unlocked. Everything it shows is read from the current player profile.
class AnimationSelectionUI final : public MenuUI {
public:
    // --- set in the scene; Gradient and the toggle may be missing
    // Backdrop shown while the menu is open.
    Engine::Ref<Engine::RectTransform> Gradient;
    // On: a random animation at each win.
    Engine::Ref<Engine::Toggle> AnimationRandomToggle;
    // One per win animation.
    std::vector<Engine::Ref<AnimationButton>> AnimationButtons;

    // Opens, then shows the profile's random choice on the toggle (without writing it) and
    // redraws the buttons.
    void OpenMenu() override;
    // Closes; only this menu's own toggle listener is removed.
    void CloseMenu() override;

    // The toggle's change while the menu is open: writes the random choice to the profile.
    void OnAnimationRandomChanged(bool PlayRandomAnimations);
    // Turns the toggle off when it is interactable and on.
    void UncheckRandomToggle();
    // Redraws the toggle's interactability and every button's look from the profile.
    void RefreshButtonLockState();

    // The number of win animations: the length of the celebration's template list, or the number
    // of buttons when no celebration exists.
    int AnimationCount() const;

    // A button started a preview: back ends it (the menu stays open under it), and when it ends
    // the menu is redrawn, since a preview of an incomplete collection unlocks a new animation.
    void OnPreviewStarted();
    bool PreviewRunning() const;

protected:
    void Start() override;
    // The redraw once a preview has ended.
    void Update() override;
    void OnDestroy() override;

private:
    void DetachToggle();

    Engine::ListenerId toggleListener;
    bool previewWatched = false;
    BackRouter::HandlerId previewBackHandler = 0;
};

} // namespace Quorvel::UI
