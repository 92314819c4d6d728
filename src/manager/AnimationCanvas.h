#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/stage/Transform3D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::Manager {

// The canvas that plays the chosen win animation: it clones the template and places the clone,
// on the 3D stage for a template whose root carries AnimationCard3D, under its own rectangle
// otherwise, and removes it again (its trail cards first go back to their pools).
class AnimationCanvas final : public Engine::Behaviour {
public:
    // Where a 3D animation is placed below the stage's root.
    static constexpr Engine::Vector3 STAGE_POSITION{0.0f, 0.0f, 20.0f};

    // --- set in the scene
    // This canvas's own rectangle: the parent of 2D animations.
    Engine::Ref<Engine::RectTransform> CanvasRT;
    // Shows the 3D stage; enabled only while a 3D animation runs.
    Engine::Ref<Engine::Graphic> Card3DDisplay;
    // The 3D stage's root: the parent of 3D animations.
    Engine::Ref<Engine::Transform3D> Animation3DRoot;

    // Removes the running animation, then clones and places the template (nothing for none).
    void PlayAnimationObject(const Engine::Template* animationTemplate);
    // Removes the running animation, if any.
    void StopSelected();

    bool IsPlaying() const { return static_cast<bool>(animationObject); }
    // The running animation's clone, or none.
    Engine::SceneObject* AnimationObject() const { return animationObject.Get(); }
    // True when `object` is the running animation or a part of it.
    bool Runs(const Engine::SceneObject& object) const;

    // Sets the display's width to its height (the 3D stage is seen through a square).
    static void MakeSquare(Engine::Graphic& display);

protected:
    // The display becomes square.
    void Start() override;

private:
    Engine::Ref<Engine::SceneObject> animationObject;
};

} // namespace Quorvel::Manager
