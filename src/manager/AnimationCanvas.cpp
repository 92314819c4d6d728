/*
 * Runs one cloned animation at a time: PlayAnimationObject clears the previous clone through
 * StopSelected, instantiates the template and parents the clone by its kind. The shared state is
 * animationObject, which Runs and StopSelected go by; it is a Ref that may be empty, so its
 * readers test for null.
 */
#include "manager/AnimationCanvas.h"

#include "animation/AnimationCard3D.h"
#include "animation/CardInAnimationHolder.h"
#include "engine/core/Scene.h"
#include "platform/Log.h"

namespace Quorvel::Manager {

void AnimationCanvas::Start() {
    if (Engine::Graphic* display = Card3DDisplay.Get()) {
        MakeSquare(*display);
    }
}

void AnimationCanvas::MakeSquare(Engine::Graphic& display) {
    Engine::RectTransform& rect = display.Transform();
    rect.SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, rect.Height());
}

bool AnimationCanvas::Runs(const Engine::SceneObject& object) const {
    const Engine::SceneObject* clone = animationObject.Get();
    return clone != nullptr && (&object == clone || object.IsChildOf(*clone));
}

void AnimationCanvas::PlayAnimationObject(const Engine::Template* animationTemplate) {
    // Stopping comes before the null test, so passing no template simply ends the running
    // animation.
    StopSelected();
    if (animationTemplate == nullptr) {
        return;
    }
    Engine::Scene& scene = GetScene();
    // Its behaviours wake once the clone is in its place.
    Engine::BuildScope scope(scene);
    Engine::SceneObject& clone = scene.Instantiate(*animationTemplate);
    animationObject = &clone;
    Engine::Graphic* display = Card3DDisplay.Get();
    if (clone.GetComponent<AnimationCard3D>() != nullptr) {
        if (display != nullptr) {
            // Squared again here because the display's height may have changed since Start.
            MakeSquare(*display);
            display->SetEnabled(true);
        }
        Engine::Transform3D* stageRoot = Animation3DRoot.Get();
        if (stageRoot == nullptr) {
            Platform::Log::Warning("AnimationCanvas.PlayAnimationObject - the scene gives no 3D root");
        }
        Engine::SceneObject* parent = stageRoot != nullptr ? &stageRoot->Object() : nullptr;
        if (Engine::Transform3D* place = clone.GetComponent<Engine::Transform3D>()) {
            // Parenting comes before the position because STAGE_POSITION is relative to the new
            // parent; without a stage root the clone is given a null parent and still gets that
            // offset.
            place->SetParentKeepingWorld(parent);
            place->SetLocalPosition(STAGE_POSITION);
        } else {
            clone.SetParent(parent, false);
        }
        Platform::Log::Info("AnimationCanvas.PlayAnimationObject - Show3D Object - " + clone.Name());
        return;
    }
    if (display != nullptr) {
        display->SetEnabled(false);
    }
    Engine::RectTransform* canvasRect = CanvasRT.Get();
    if (canvasRect == nullptr) {
        Platform::Log::Warning("AnimationCanvas.PlayAnimationObject - the scene gives no canvas rectangle");
    }
    clone.SetParent(canvasRect != nullptr ? &canvasRect->Object() : nullptr, false);
    clone.Transform().SetLocalScale({1.0f, 1.0f});
    Platform::Log::Info("AnimationCanvas.PlayAnimationObject - " + clone.Name());
}

void AnimationCanvas::StopSelected() {
    Engine::SceneObject* clone = animationObject.Get();
    // Cleared before the teardown, so IsPlaying and Runs already answer false while ClearCards and
    // Destroy run.
    animationObject.Reset();
    if (clone == nullptr) {
        return;
    }
    if (auto* holder = clone->GetComponent<Animation::CardInAnimationHolder>()) {
        // The holder must give up its cards while the clone still exists, hence before Destroy.
        holder->ClearCards();
    }
    GetScene().Destroy(*clone);
    if (Engine::Graphic* display = Card3DDisplay.Get()) {
        display->SetEnabled(false);
    }
}

} // namespace Quorvel::Manager
