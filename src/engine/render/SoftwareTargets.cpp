/*
 * Keeps a process-wide table from renderer to surface, guarded by one mutex, and answers lookups
 * from it first, then from the renderer's window.
 */
#include "engine/render/SoftwareTargets.h"

#include <SDL.h>

#include <mutex>
#include <unordered_map>

namespace Engine::SoftwareTargets {

namespace {
std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}
std::unordered_map<SDL_Renderer*, SDL_Surface*>& Targets() {
    static std::unordered_map<SDL_Renderer*, SDL_Surface*> targets;
    return targets;
}
} // namespace

// Registering a renderer again replaces its surface; the table holds plain pointers and owns
// neither side.
void Register(SDL_Renderer* renderer, SDL_Surface* surface) {
    const std::lock_guard<std::mutex> hold(Lock());
    Targets()[renderer] = surface;
}

void Unregister(SDL_Renderer* renderer) {
    const std::lock_guard<std::mutex> hold(Lock());
    Targets().erase(renderer);
}

SDL_Surface* Find(SDL_Renderer* renderer) {
    {
        const std::lock_guard<std::mutex> hold(Lock());
        auto found = Targets().find(renderer);
        if (found != Targets().end()) {
            return found->second;
        }
    }
    // The lock is released before SDL is asked, so the window calls hold up no other thread's
    // lookup.
    SDL_Window* window = renderer != nullptr ? SDL_RenderGetWindow(renderer) : nullptr;
    return window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
}

} // namespace Engine::SoftwareTargets
