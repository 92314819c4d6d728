/*
 * Creates two separate object trees for one animation canvas: a stage holding a camera and a root
 * for 3D animations, and the canvas with a display that points back at that camera and stage. The
 * caller gets references to the four parts it works with later. Both switches start off: the
 * canvas is inactive and the display disabled, so a 3D animation needs both turned on.
 */
#include "content/AnimationStageBuilder.h"

#include "content/CelebrationValues.h"
#include "content/SceneValues.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Content {

AnimationStageBuilder::Stage AnimationStageBuilder::Build(Engine::Scene& scene, const std::string& name,
                                                          int sortOrder) {
    Stage stage;
    // The stage is a root of its own: nothing on it is drawn but through the display.
    Engine::SceneObject& stageObject = scene.CreateObject(name + "Stage");
    stageObject.AddComponent<Engine::Transform3D>();
    Engine::SceneObject& eye = scene.CreateObject("Camera", &stageObject);
    eye.AddComponent<Engine::Transform3D>();
    auto& camera = eye.AddComponent<Engine::Camera3D>();
    camera.SetFieldOfView(CelebrationValues::CAMERA_FIELD_OF_VIEW);
    stage.Camera = &camera;
    Engine::SceneObject& root = scene.CreateObject("Animation3DRoot", &stageObject);
    stage.Animation3DRoot = &root.AddComponent<Engine::Transform3D>();

    Engine::SceneObject& canvasObject = scene.CreateObject(name);
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(sortOrder);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);
    stage.Canvas = &canvas;

    Engine::SceneObject& displayObject = scene.CreateObject("Card3DDisplay", &canvasObject);
    Engine::RectTransform& rect = displayObject.Transform();
    // Width comes from the size and height from the canvas: with a reference of 1080 by 1920 the
    // display is 1920 wide, square on a canvas 1920 tall.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({SceneValues::REFERENCE_RESOLUTION.Y, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    auto& display = displayObject.AddComponent<Engine::StageView>();
    display.SetRaycastTarget(false);
    display.Camera = &camera;
    display.StageRoot = &stageObject;
    display.SetEnabled(false);
    stage.Display = &display;

    canvasObject.SetActive(false);
    return stage;
}

} // namespace Content
