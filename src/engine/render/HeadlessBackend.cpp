/*
 * Draws without a window: SDL's software renderer writes into a surface that the object owns along
 * with it, and the pair is registered with SoftwareTargets once both exist. A step that fails is
 * logged and leaves the renderer null, which is what Ok() reports.
 */
#include "engine/render/HeadlessBackend.h"

#include <SDL.h>

#include <string>

#include "engine/render/PictureFile.h"
#include "engine/render/SoftwareTargets.h"
#include "platform/Log.h"

namespace Engine {

HeadlessBackend::HeadlessBackend(int width, int height) : width(width), height(height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        Platform::Log::Error(std::string("Engine.HeadlessBackend - cannot make the off-screen surface : ") +
                             SDL_GetError());
        return;
    }
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Platform::Log::Error(std::string("Engine.HeadlessBackend - cannot make the software renderer : ") +
                             SDL_GetError());
        return;
    }
    SoftwareTargets::Register(renderer, surface);
}

HeadlessBackend::~HeadlessBackend() {
    if (renderer != nullptr) {
        // Unregistered while the pointer is still valid, and the renderer goes before the surface
        // it draws into.
        SoftwareTargets::Unregister(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (surface != nullptr) {
        SDL_FreeSurface(surface);
    }
}

Picture HeadlessBackend::Capture() const {
    if (surface == nullptr) {
        return {};
    }
    // SDL may hold draw calls in a queue; flushing puts them into the surface before it is copied.
    SDL_RenderFlush(renderer);
    return PictureFile::FromSurface(*surface);
}

} // namespace Engine
