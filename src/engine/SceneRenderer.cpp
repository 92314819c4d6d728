/*
 * Turns a scene's draw list into triangle batches for SDL. Render walks the list in order and
 * gathers quads while the texture stays the same; Flush sends and empties them. Order on screen is
 * thus kept, at the price of more calls when textures alternate: A, B, A takes three.
 */
#include "engine/SceneRenderer.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Scene.h"

namespace Engine {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 stays 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

void SceneRenderer::Flush() {
    if (!vertices.empty()) {
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    vertices.clear();
    indices.clear();
}

void SceneRenderer::Render(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, Channel(Background.R), Channel(Background.G), Channel(Background.B),
                           Channel(Background.A));
    SDL_RenderClear(renderer);
    quads = 0;
    batchTexture = nullptr;
    const float height = static_cast<float>(outputHeight);
    RenderContext context;
    const std::vector<DrawItem>& items = scene.DrawList();
    if (!items.empty()) {
        context.Text = &scene.Text();
    }
    for (const DrawItem& item : items) {
        if (!item.OnCanvas->IsActiveAndEnabled() || !item.Item->IsActiveAndEnabled()) {
            continue;
        }
        context.CanvasScale = item.OnCanvas->ScaleFactor();
        GraphicQuad quad;
        if (!item.Item->BuildQuad(quad, context) || quad.Tint.A <= 0.0f) {
            continue;
        }
        SDL_Texture* texture = nullptr;
        if (quad.Texture != nullptr) {
            texture = cache.Get(*quad.Texture);
            // Skipped, because a null texture further down would draw it as a solid quad.
            if (texture == nullptr) {
                continue;
            }
        }
        if (texture != batchTexture) {
            // Must come before the switch, as Flush draws with batchTexture.
            Flush();
            batchTexture = texture;
        }
        SDL_Color color{Channel(quad.Tint.R), Channel(quad.Tint.G), Channel(quad.Tint.B),
                        Channel(quad.Tint.A)};
        // Matches the corner order from bottom left; v is 0 at the picture's top row, so the lower
        // corners get 1.
        static constexpr SDL_FPoint UV[4] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
        // Taken after any flush, because indices count within the current batch. Its third quad
        // has base 8 and uses 8, 9, 10 and 8, 10, 11.
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            vertices.push_back({{quad.Corners[i].X, height - quad.Corners[i].Y}, color, UV[i]});
        }
        for (int offset : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + offset);
        }
        ++quads;
    }
    // No texture change follows the last batch, so it is sent here.
    Flush();
    cache.EndFrame();
}

} // namespace Engine
