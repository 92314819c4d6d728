#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/stage/Camera3D.h"
#include "engine/stage/StageView.h"
#include "engine/stage/Transform3D.h"
#include "engine/ui/Canvas.h"

namespace Content {

// A canvas in which win animations play, hidden at first: 2D animations go under its rectangle,
// 3D ones on a stage of their own (a camera and a root for the animations), which a display in the
// middle of the canvas shows, as high as the canvas and made square when an animation plays.
class AnimationStageBuilder {
public:
    struct Stage {
        Engine::Ref<Engine::Canvas> Canvas;
        Engine::Ref<Engine::StageView> Display;
        Engine::Ref<Engine::Camera3D> Camera;
        Engine::Ref<Engine::Transform3D> Animation3DRoot;
    };

    // `name` names the canvas; the stage is "<name>Stage".
    static Stage Build(Engine::Scene& scene, const std::string& name, int sortOrder);
};

} // namespace Content
