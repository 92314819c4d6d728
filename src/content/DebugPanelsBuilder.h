#pragma once

#include "content/AnimationStageBuilder.h"
#include "debug/DebugAnimationCanvas.h"
#include "debug/DebugCanvas.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace Content {

// The developers' panels (only with --debug-panels): two small blocks on either side of the bar's
// buttons, clear of the columns, on a canvas above the locker. The left one shows the game's
// status and has Log, New, Win and Reset; the right one steps through the win animations and
// plays or stops them on a canvas and a 3D stage of its own.
class DebugPanelsBuilder {
public:
    struct Panels {
        Engine::Ref<DebugCanvas> Game;
        Engine::Ref<DebugAnimationCanvas> Animations;
        AnimationStageBuilder::Stage Stage;
        Engine::Ref<Engine::Button> Log, NewGame, Win, Reset, Previous, Next, Play, Stop;
    };

    // `manager` is the game manager the game panel shows and acts on.
    static Panels Build(Engine::Scene& scene, const Engine::Ref<Quorvel::Manager::GameManager>& manager);
};

} // namespace Content
