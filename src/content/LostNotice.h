#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/BackRouter.h"

namespace Quorvel::Manager {
class GameManager;
class HintManager;
} // namespace Quorvel::Manager

namespace Content {

// "No way to win from here": a calm panel over the board with two ways on, back to the last
// position proved winnable (when undo can reach one) and a new game. While shown it holds the
// game's input lock and is on the back router's stack: back closes it and leaves the board as it
// is.
class LostNotice final : public Engine::Behaviour {
public:
    static LostNotice& Build(Engine::Scene& scene, Engine::Ref<Quorvel::Manager::HintManager> hints);

    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::Button> BackButton;
    Engine::Ref<Engine::Button> NewGameButton;
    Engine::Ref<Quorvel::Manager::HintManager> Hints;
    // Set in the scene: whose input the notice locks and whose new game it starts, and the way
    // back (without it only the buttons close the notice).
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    Engine::Ref<Quorvel::UI::BackRouter> Router;

    void Show();
    void Back();
    void NewGame();
    bool IsShown() const;

protected:
    void OnDestroy() override;

private:
    void Close();
    void ReleaseLock();

    bool holdsLock = false;
    Quorvel::UI::BackRouter::HandlerId backHandler = 0;
};

} // namespace Content
