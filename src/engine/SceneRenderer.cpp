#include "engine/SceneRenderer.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"

namespace Engine {

namespace {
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

void SceneRenderer::Draw(const GraphicQuad& quad, float height) {
    if (quad.Tint.A <= 0.0f) {
        return;
    }
    SDL_Texture* texture = nullptr;
    if (quad.Texture != nullptr) {
        texture = cache.Get(*quad.Texture);
        if (texture == nullptr) {
            return;
        }
    }
    SDL_Color color{Channel(quad.Tint.R), Channel(quad.Tint.G), Channel(quad.Tint.B), Channel(quad.Tint.A)};
    const Vector2* c = quad.Corners;
    if (quad.WholeTexture() && c[0].X == c[1].X && c[2].X == c[3].X && c[1].Y == c[2].Y && c[0].Y == c[3].Y &&
        c[3].X > c[0].X && c[1].Y > c[0].Y) {
        // Upright rectangles (most of the board) go through the renderer's rectangle copy: the
        // same on a GPU, and on the software renderer a faster blit with exact texel mapping.
        Flush();
        batchTexture = nullptr;
        SDL_FRect target{c[0].X, height - c[1].Y, c[3].X - c[0].X, c[1].Y - c[0].Y};
        bool opaque = color.a == 255 && (quad.Texture == nullptr || cache.IsOpaque(*quad.Texture));
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
            SDL_SetTextureAlphaMod(texture, color.a);
            SDL_RenderCopyF(renderer, texture, nullptr, &target);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(renderer, &target);
        }
        ++quads;
        return;
    }
    if (texture != batchTexture || vertices.empty()) {
        Flush();
        batchTexture = texture;
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
    }
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) {
        vertices.push_back({{c[i].X, height - c[i].Y}, color, {quad.Uv[i].X, quad.Uv[i].Y}});
    }
    for (int offset : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(base + offset);
    }
    ++quads;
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
        itemQuads.clear();
        item.Item->BuildQuads(itemQuads, context);
        if (itemQuads.empty()) {
            continue;
        }
        const bool clip = item.Item->ClipsToRect();
        if (clip) {
            Flush();
            batchTexture = nullptr;
            Vector2 corners[4];
            item.Item->Transform().GetWorldCorners(corners);
            float x0 = corners[0].X, x1 = corners[0].X, y0 = corners[0].Y, y1 = corners[0].Y;
            for (const Vector2& c : corners) {
                x0 = std::min(x0, c.X);
                x1 = std::max(x1, c.X);
                y0 = std::min(y0, c.Y);
                y1 = std::max(y1, c.Y);
            }
            SDL_Rect area{static_cast<int>(x0), static_cast<int>(height - y1),
                          static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f)};
            SDL_RenderSetClipRect(renderer, &area);
        }
        for (const GraphicQuad& quad : itemQuads) {
            Draw(quad, height);
        }
        if (clip) {
            Flush();
            batchTexture = nullptr;
            SDL_RenderSetClipRect(renderer, nullptr);
        }
    }
    Flush();
    cache.EndFrame();
}

} // namespace Engine
