#pragma once

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

// Which surface an off-screen software renderer draws into (SDL does not tell): the backend that
// made both says so, and the scene renderer draws some quads into that surface itself. A window's
// software renderer draws into the window's surface, which SDL does tell.
namespace SoftwareTargets {

void Register(SDL_Renderer* renderer, SDL_Surface* surface);
void Unregister(SDL_Renderer* renderer);
// The surface the renderer draws into, or nullptr when it is not known (or not a software one).
SDL_Surface* Find(SDL_Renderer* renderer);

} // namespace SoftwareTargets
} // namespace Engine
