#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Quorvel::Manager {
class HintManager;
}

namespace Content {

// "No way to win from here": a calm panel over the board with two ways on, back to the last
// position proved winnable (when undo can reach one) and a new game. While shown it holds the
// game's input lock; Escape closes it and leaves the board as it is.
class LostNotice final : public Engine::Behaviour {
public:
    static LostNotice& Build(Engine::Scene& scene, Engine::Ref<Quorvel::Manager::HintManager> hints);

    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::Button> BackButton;
    Engine::Ref<Engine::Button> NewGameButton;
    Engine::Ref<Quorvel::Manager::HintManager> Hints;

    void Show();
    void Back();
    void NewGame();
    bool IsShown() const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();
    void ReleaseLock();

    bool holdsLock = false;
    bool releaseNextFrame = false;
};

} // namespace Content
