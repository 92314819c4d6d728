#pragma once

#include <cstddef>
#include <vector>

#include <SDL.h>

#include "engine/Picture.h"
#include "engine/TextureCache.h"

namespace Engine {

class Scene;

// Draws a scene's canvases into an SDL renderer (a window's or an off-screen surface's): every
// graphic as a tinted, possibly rotated quad through SDL_RenderGeometry, consecutive quads with
// the same texture in one call. World y grows upwards; SDL's grows downwards: flipped here.
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer) : renderer(renderer), cache(renderer) {}

    // Clears to Background and draws everything; the caller presents.
    void Render(Scene& scene);

    Color Background{0.0f, 0.0f, 0.0f, 1.0f};
    std::size_t QuadsDrawn() const { return quads; }
    const TextureCache& Textures() const { return cache; }

private:
    void Flush();

    SDL_Renderer* renderer;
    TextureCache cache;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    std::size_t quads = 0;
};

} // namespace Engine
