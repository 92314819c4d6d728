#pragma once

#include "engine/render/Picture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace Engine {

// Renders into an off-screen surface with SDL's software renderer: no display, no video driver.
class HeadlessBackend {
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend();
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    // False (with an error line) when the surface or the renderer could not be made.
    bool Ok() const { return renderer != nullptr; }
    SDL_Renderer* Renderer() const { return renderer; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The surface as a picture (rows top to bottom, as on screen).
    Picture Capture() const;

private:
    int width;
    int height;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

} // namespace Engine
