#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Template.h"
#include "engine/stage/Transform3D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

// A developer's panel that steps through the win animations by number and plays or stops any of
// them outside a game, on a canvas and a 3D stage of its own. Its playback never ends the
// celebration: the win animation manager only listens to its own animation. Exists once; a second
// panel removes its object.
class DebugAnimationCanvas final : public Engine::Behaviour,
                                   public Engine::SingleInstance<DebugAnimationCanvas> {
public:
    // --- set in the scene
    std::vector<std::shared_ptr<const Engine::Template>> AnimationTemplates;
    Engine::Ref<Engine::Label> SelectedAnimationText;
    // The layer of 2D playbacks; hidden while nothing plays.
    Engine::Ref<Engine::Canvas> AnimationCanvas;
    // Shows the 3D stage; enabled only while a 3D animation plays.
    Engine::Ref<Engine::Graphic> Card3DDisplay;
    Engine::Ref<Engine::Transform3D> Animation3DRoot;

    // Stop the playing animation, then step the index down or up (wrapping within the list).
    void SelectCountDown();
    void SelectCountUp();
    // Stops the playing animation, shows the canvas and plays the selected one.
    void PlaySelected();
    void StopSelected();
    // Shows the selected index.
    void UpdateStatus();

    int SelectedIndex() const { return currentlySelectedAnimation; }
    Engine::SceneObject* Playing() const { return currentAnimationObject.Get(); }

protected:
    void Awake() override;
    // Stops any animation and makes the display square.
    void Start() override;
    void OnDestroy() override;

private:
    void Step(int by);

    std::int32_t currentlySelectedAnimation = 0;
    Engine::Ref<Engine::SceneObject> currentAnimationObject;
};
