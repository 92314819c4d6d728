#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::UI {

class AnimationSelectionUI;
class SoundOptionsUI;

// The in-game interface: the bar's collection and sound buttons open their menus, and the
// interface's content is fitted to the screen's safe area once, a frame after start.
class InGameUI final : public Engine::Behaviour {
public:
    // --- set in the scene
    Engine::Ref<SoundOptionsUI> SoundOptions;
    Engine::Ref<AnimationSelectionUI> AnimationSelection;
    // The interface's canvas and its content; without either the safe area is not fitted.
    Engine::Ref<Engine::Canvas> Canvas;
    Engine::Ref<Engine::RectTransform> Content;

    // Each opens its menu unless it is open already.
    void OpenSoundOptions();
    void OpenAnimationSelection();

protected:
    void Start() override;

private:
    Engine::Routine FitRoutine();
    void InsureSafeZone();
};

} // namespace Quorvel::UI
