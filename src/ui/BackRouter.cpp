/*
 * Keeps a stack of dismiss handlers and works down from the newest on each press of back until one
 * answers true. A handler that has been asked is gone whatever it answered, so an owner that can
 * be dismissed again has to push a new one. If the stack runs empty, the press goes to the game
 * manager.
 */
#include "ui/BackRouter.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "manager/GameManager.h"

namespace Quorvel::UI {

BackRouter::HandlerId BackRouter::Push(Engine::Component& owner, std::function<bool()> dismiss) {
    const HandlerId id = nextId++;
    handlers.push_back({id, Engine::Ref<Engine::Component>(&owner), std::move(dismiss)});
    return id;
}

void BackRouter::Remove(HandlerId id) {
    std::erase_if(handlers, [id](const Handler& handler) { return handler.Id == id; });
}

bool BackRouter::Holds(HandlerId id) const {
    return std::any_of(handlers.begin(), handlers.end(),
                       [id](const Handler& handler) { return handler.Id == id; });
}

void BackRouter::Back() {
    while (!handlers.empty()) {
        // Taken off first: a dismissal removes its own handler, and may push or remove others.
        Handler top = std::move(handlers.back());
        handlers.pop_back();
        // The owner is tested before the call, because the callback may use an owner that no
        // longer exists.
        if (top.Owner && top.Dismiss && top.Dismiss()) {
            return;
        }
    }
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->UndoOnBack();
    }
}

void BackRouter::Update() {
    if (GetScene().GetInput().GetKeyDown(Engine::Key::Escape)) {
        Back();
    }
}

} // namespace Quorvel::UI
