#pragma once

#include "content/AnimationStageBuilder.h"
#include "content/WinPopupBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "manager/AnimationCanvas.h"
#include "manager/WinAnimationManager.h"

namespace Content {

// The win celebration, built in code: the win popup's canvas (background beat and popup), the
// animation canvas with its 3D stage, and the win animation manager wired to them with the win
// animations of WinAnimations.
class CelebrationScene {
public:
    struct Parts {
        Engine::Ref<Quorvel::Manager::WinAnimationManager> Manager;
        Engine::Ref<Quorvel::Manager::AnimationCanvas> AnimationCanvas;
        WinPopupBuilder::Popup Popup;
        AnimationStageBuilder::Stage Stage;
    };

    // `game` is the game manager whose new game the win popup starts.
    static Parts Build(Engine::Scene& scene, const Engine::Ref<Quorvel::Manager::GameManager>& game);
};

} // namespace Content
