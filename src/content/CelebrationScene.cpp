/*
 * Puts the win celebration together: first the popup, bound to the game manager, then the
 * animation stage, and last the win animation manager, which is given references to both. The same
 * objects go back to the caller in Parts, so that it can set further fields on the manager, as
 * BoardScene does with StillCelebration.
 */
#include "content/CelebrationScene.h"

#include "content/CelebrationValues.h"
#include "content/animations/WinAnimations.h"
#include "engine/core/SceneObject.h"

namespace Content {

CelebrationScene::Parts CelebrationScene::Build(Engine::Scene& scene,
                                                const Engine::Ref<Quorvel::Manager::GameManager>& game) {
    Parts parts;
    parts.Popup = WinPopupBuilder::Build(scene, game);
    parts.Stage =
        AnimationStageBuilder::Build(scene, "AnimationCanvas", CelebrationValues::ANIMATION_SORT_ORDER);

    Engine::SceneObject& canvasObject = parts.Stage.Canvas->Object();
    auto& animationCanvas = canvasObject.AddComponent<Quorvel::Manager::AnimationCanvas>();
    animationCanvas.CanvasRT = &canvasObject.Transform();
    animationCanvas.Card3DDisplay = Engine::Ref<Engine::Graphic>(parts.Stage.Display.Get());
    animationCanvas.Animation3DRoot = parts.Stage.Animation3DRoot;
    parts.AnimationCanvas = &animationCanvas;

    auto& manager =
        scene.CreateObject("WinAnimationManager").AddComponent<Quorvel::Manager::WinAnimationManager>();
    manager.AnimationTemplates = WinAnimations::Templates();
    manager.WinPopupCanvas = parts.Popup.Canvas;
    manager.WinPopupAnimator = parts.Popup.Popup;
    manager.BackgroundAnimator = parts.Popup.Background;
    manager.AnimationCanvas = &animationCanvas;
    // The popup's order is 10 outside the menus and 120 inside them. Both stay below the animation
    // canvas at 125, so the animations cover the popup in either case.
    manager.OrderOutsideMenu = CelebrationValues::POPUP_ORDER_OUTSIDE_MENU;
    manager.OrderInsideMenu = CelebrationValues::POPUP_ORDER_INSIDE_MENU;
    parts.Manager = &manager;
    return parts;
}

} // namespace Content
