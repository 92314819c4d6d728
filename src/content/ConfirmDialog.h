#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/BackRouter.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Content {

// A question with two answers, drawn over the whole board: a dimmed backdrop that catches every
// press, a panel with the question, a button that goes ahead and one that keeps things as they are.
// While it is shown it holds the game's input lock, so that nothing on the board (nor the escape
// key's undo) acts behind it. While shown it is on the back router's stack: back answers "keep".
class ConfirmDialog final : public Engine::Behaviour {
public:
    // Builds the dialog on a canvas of its own, above the locker canvas, hidden.
    static ConfirmDialog& Build(Engine::Scene& scene, std::string_view name, std::string_view question,
                                std::string_view goAhead, std::string_view keep);

    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::Button> GoAheadButton;
    Engine::Ref<Engine::Button> KeepButton;
    Engine::Ref<Engine::Label> Question;
    // Set in the scene: whose input the question locks, and the way back (without it only the
    // buttons answer).
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    Engine::Ref<Quorvel::UI::BackRouter> Router;

    // Shows the dialog; `goAhead` runs once the player says so, after the dialog has closed and
    // given the lock back. A second question while one is shown is ignored.
    void Ask(std::function<void()> goAhead);
    void GoAhead();
    void Keep();
    bool IsShown() const;

protected:
    void OnDestroy() override;

private:
    void Close();
    void ReleaseLock();

    std::function<void()> pending;
    bool holdsLock = false;
    Quorvel::UI::BackRouter::HandlerId backHandler = 0;
};

} // namespace Content
