#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "ui/BackRouter.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::UI {

// What a question and a notice over the board share: while shown, the panel holds the game's input
// lock, so that nothing on the board acts behind it, and is on the back router's stack.
class ModalPanel : public Engine::Behaviour {
public:
    // Shown and hidden as a whole: the backdrop, the panel and its buttons.
    Engine::Ref<Engine::SceneObject> Content;
    // Set in the scene: whose input the panel locks, and the way back (without it only the
    // buttons close the panel).
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    Engine::Ref<BackRouter> Router;

    bool IsShown() const;

protected:
    // Takes the lock, shows the panel and puts `onBack` on the back router's stack; back calls it
    // while the panel is shown.
    void Open(std::function<void()> onBack);
    // Hides the panel, takes it off the back router's stack and gives the lock back.
    void Hide();
    // A press of `button` calls `answer` on this panel, while the panel exists.
    template <class Panel> void Answer(Engine::Button* button, void (Panel::*answer)()) {
        if (button == nullptr) {
            return;
        }
        Engine::Ref<Panel> self(static_cast<Panel*>(this));
        button->OnClick().AddListener([self, answer] {
            if (Panel* panel = self.Get()) {
                (panel->*answer)();
            }
        });
    }

    void OnDestroy() override;

private:
    void ReleaseLock();

    bool holdsLock = false;
    BackRouter::HandlerId backHandler = 0;
};

} // namespace Quorvel::UI
