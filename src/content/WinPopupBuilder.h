#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Content {

// The win popup's canvas, hidden at first, with the two state machines the win animation manager
// drives by "play":
// - the background: the board dims and a banner rises to the middle, then moves up out of the way
//   and reports its end ("AnimEvent_BackgroundAnimEnd");
// - the popup: a panel pops up with a title, the animation just played (and whether it was just
//   unlocked), how many of the animations are unlocked, this game's time and moves with the
//   winning streak, and a "New game" button.
// Both go back to their first state whenever the canvas is shown again.
class WinPopupBuilder {
public:
    struct Popup {
        Engine::Ref<Engine::Canvas> Canvas;
        Engine::Ref<Engine::Animator> Background;
        Engine::Ref<Engine::Animator> Popup;
        Engine::Ref<Engine::Image> Dim;
        Engine::Ref<Engine::SceneObject> Banner;
        Engine::Ref<Engine::SceneObject> Panel;
        Engine::Ref<Engine::Label> Caption;
        Engine::Ref<Engine::Label> AnimationName;
        Engine::Ref<Engine::Label> Unlocked;
        // This game's time and moves and the winning streak.
        Engine::Ref<Engine::Label> Result;
        Engine::Ref<Engine::Button> NewGame;
    };

    // The popup's "New game" starts a new game of `manager`.
    static Popup Build(Engine::Scene& scene, const Engine::Ref<Quorvel::Manager::GameManager>& manager);

    // The popup's texts for the celebration that has just played (the manager's last choice).
    static void FillTexts(const Popup& popup);

private:
    static void BuildBackground(Engine::Scene& scene, Engine::SceneObject& canvas, Popup& popup);
    static void BuildPanel(Engine::Scene& scene, Engine::SceneObject& canvas, Popup& popup,
                           const Engine::Ref<Quorvel::Manager::GameManager>& manager);
};

} // namespace Content
