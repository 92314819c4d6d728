#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::UI {

// The one way back. Whatever covers the board and can be dismissed (a menu, a question, a preview
// above a menu) puts a handler on this stack while it is shown and takes it off when it goes; a
// press of back dismisses the newest one, and only with nothing shown does it undo a move. The
// escape key is read here and nowhere else; other ways back (a browser's back button, say) call
// Back().
class BackRouter final : public Engine::Behaviour {
public:
    using HandlerId = std::uint32_t;

    // --- set in the scene
    // Undoes a move when back finds nothing to dismiss.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;

    // Puts a handler on top of the stack. `dismiss` closes what `owner` shows and answers true, or
    // answers false when it no longer shows anything (the next handler is then asked). A handler
    // whose owner has been destroyed is dropped unasked.
    HandlerId Push(Engine::Component& owner, std::function<bool()> dismiss);
    // Takes a handler off the stack wherever it is; an id no longer there is ignored.
    void Remove(HandlerId id);
    bool Holds(HandlerId id) const;
    // The number of handlers on the stack.
    std::size_t Depth() const { return handlers.size(); }

    // One press of back: the newest handler dismisses what it shows; with none, the game manager
    // undoes (when its input is not locked).
    void Back();

protected:
    // The escape key.
    void Update() override;

private:
    struct Handler {
        HandlerId Id;
        Engine::Ref<Engine::Component> Owner;
        std::function<bool()> Dismiss;
    };

    std::vector<Handler> handlers;
    HandlerId nextId = 1;
};

} // namespace Quorvel::UI
