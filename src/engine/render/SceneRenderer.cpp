#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer(renderer), cache(renderer) {
    SDL_RendererInfo info;
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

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
    ScreenQuad onScreen;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(quad.Corners[i].X) || !std::isfinite(quad.Corners[i].Y)) {
            return;
        }
        onScreen.Points[i] = {quad.Corners[i].X, height - quad.Corners[i].Y};
        onScreen.Uv[i] = quad.Uv[i];
    }
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    if (quad.Texture != nullptr) {
        texture = cache.Get(*quad.Texture);
        if (texture == nullptr) {
            return;
        }
        textureWidth = quad.Texture->Width();
        textureHeight = quad.Texture->Height();
    }
    ++quads;
    SDL_Color color{Channel(quad.Tint.R), Channel(quad.Tint.G), Channel(quad.Tint.B), Channel(quad.Tint.A)};
    RectangleCopy copy;
    const bool rectangle = RectangleCopy::FromQuad(onScreen, texture != nullptr ? textureWidth : 1,
                                                   texture != nullptr ? textureHeight : 1, copy);
    if (rectangle && texture == nullptr && copy.AxisAligned()) {
        Fill(copy.Extent(), color);
        return;
    }
    if (rectangle && texture != nullptr) {
        if (!copy.ClipTo(bounds)) {
            return; // off screen
        }
        if (copy.Target.Width * copy.Target.Height <= MAXIMUM_COPY_OUTPUTS * bounds.Width * bounds.Height) {
            DrawCopy(copy, texture, *quad.Texture, color);
            return;
        }
    }
    DrawPieces(onScreen, texture, textureWidth, textureHeight, color);
}

void SceneRenderer::Fill(const Rect& area, SDL_Color color) {
    const float x0 = std::max(area.XMin(), bounds.XMin());
    const float y0 = std::max(area.YMin(), bounds.YMin());
    const float x1 = std::min(area.XMax(), bounds.XMax());
    const float y1 = std::min(area.YMax(), bounds.YMax());
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    Flush();
    batchTexture = nullptr;
    SDL_FRect target{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(renderer, &target);
}

void SceneRenderer::DrawCopy(const RectangleCopy& copy, SDL_Texture* texture, const Picture& picture,
                             SDL_Color color) {
    // The same on a GPU; on the software renderer a blit (turned through a scratch surface) with
    // exact texel mapping and linear filtering.
    Flush();
    batchTexture = nullptr;
    const bool opaque = color.a == 255 && copy.Upright() && cache.IsOpaque(picture);
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Rect source{copy.SourceX, copy.SourceY, copy.SourceWidth, copy.SourceHeight};
    const bool whole = copy.SourceX == 0 && copy.SourceY == 0 && copy.SourceWidth == picture.Width() &&
                       copy.SourceHeight == picture.Height();
    SDL_FRect target{copy.Target.X, copy.Target.Y, copy.Target.Width, copy.Target.Height};
    if (copy.Upright()) {
        SDL_RenderCopyF(renderer, texture, whole ? nullptr : &source, &target);
        return;
    }
    if (software) {
        // The software renderer truncates the target to whole pixels and turns it about its
        // truncated centre: whole sizes about the rounded centre keep the picture within a pixel
        // of its place.
        const float middleX = target.x + target.w * 0.5f;
        const float middleY = target.y + target.h * 0.5f;
        target.w = std::round(target.w);
        target.h = std::round(target.h);
        target.x = std::round(middleX - target.w * 0.5f);
        target.y = std::round(middleY - target.h * 0.5f);
    }
    const int flip =
        (copy.FlipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (copy.FlipVertical ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer, texture, whole ? nullptr : &source, &target, copy.Angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::DrawPieces(const ScreenQuad& quad, SDL_Texture* texture, int textureWidth,
                               int textureHeight, SDL_Color color) {
    pieces.clear();
    splitter.Split(quad, textureWidth, textureHeight, bounds, pieces);
    if (pieces.empty()) {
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
    for (const ScreenQuad& piece : pieces) {
        int base = static_cast<int>(vertices.size());
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(
                {{piece.Points[i].X, piece.Points[i].Y}, color, {piece.Uv[i].X, piece.Uv[i].Y}});
        }
        for (int offset : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(base + offset);
        }
    }
}

bool SceneRenderer::FrameQuad::SameAs(const FrameQuad& other) const {
    if (PictureId != other.PictureId || PictureVersion != other.PictureVersion || Clipped != other.Clipped ||
        !(Quad.Tint == other.Quad.Tint)) {
        return false;
    }
    if (Clipped && (Clip.x != other.Clip.x || Clip.y != other.Clip.y || Clip.w != other.Clip.w ||
                    Clip.h != other.Clip.h)) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!(Quad.Corners[i] == other.Quad.Corners[i]) || !(Quad.Uv[i] == other.Quad.Uv[i])) {
            return false;
        }
    }
    return true;
}

void SceneRenderer::Collect(Scene& scene, float height) {
    frame.clear();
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
        FrameQuad entry;
        entry.Clipped = item.Item->ClipsToRect();
        if (entry.Clipped) {
            Vector2 corners[4];
            item.Item->Transform().GetWorldCorners(corners);
            float x0 = corners[0].X, x1 = corners[0].X, y0 = corners[0].Y, y1 = corners[0].Y;
            for (const Vector2& c : corners) {
                x0 = std::min(x0, c.X);
                x1 = std::max(x1, c.X);
                y0 = std::min(y0, c.Y);
                y1 = std::max(y1, c.Y);
            }
            entry.Clip = {static_cast<int>(x0), static_cast<int>(height - y1),
                          static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f)};
        }
        for (const GraphicQuad& quad : itemQuads) {
            entry.Quad = quad;
            entry.PictureId = quad.Texture != nullptr ? quad.Texture->Id() : 0;
            entry.PictureVersion = quad.Texture != nullptr ? quad.Texture->Version() : 0;
            frame.push_back(entry);
        }
    }
}

void SceneRenderer::DrawRange(float height, std::size_t begin, std::size_t end, bool clear) {
    if (clear) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, Channel(Background.R), Channel(Background.G), Channel(Background.B),
                               Channel(Background.A));
        SDL_RenderClear(renderer);
    }
    batchTexture = nullptr;
    bool clipping = false;
    SDL_Rect clip{0, 0, 0, 0};
    for (std::size_t i = begin; i < end; ++i) {
        const FrameQuad& entry = frame[i];
        if (entry.Clipped != clipping || (entry.Clipped && !SDL_RectEquals(&entry.Clip, &clip))) {
            Flush();
            batchTexture = nullptr;
            clipping = entry.Clipped;
            clip = entry.Clip;
            SDL_RenderSetClipRect(renderer, clipping ? &clip : nullptr);
        }
        Draw(entry.Quad, height);
    }
    Flush();
    if (clipping) {
        SDL_RenderSetClipRect(renderer, nullptr);
    }
}

float SceneRenderer::Begin(Scene& scene, int& outputWidth, int& outputHeight) {
    outputWidth = 0;
    outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const float height = static_cast<float>(outputHeight);
    bounds = {0.0f, 0.0f, static_cast<float>(outputWidth), height};
    Collect(scene, height);
    return height;
}

void SceneRenderer::Render(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    const float height = Begin(scene, outputWidth, outputHeight);
    quads = 0;
    DrawRange(height, 0, frame.size(), true);
    Finish(outputWidth, outputHeight);
}

void SceneRenderer::Finish(int width, int height) {
    frame.swap(lastFrame);
    lastWidth = width;
    lastHeight = height;
    lastValid = true;
    cache.EndFrame();
}

bool SceneRenderer::RenderChanges(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    const float height = Begin(scene, outputWidth, outputHeight);
    const bool sameSize = lastValid && outputWidth == lastWidth && outputHeight == lastHeight;
    std::size_t first = 0; // the first quad that differs from the last frame's
    if (sameSize) {
        while (first < frame.size() && first < lastFrame.size() && frame[first].SameAs(lastFrame[first])) {
            ++first;
        }
        if (first == frame.size() && first == lastFrame.size()) {
            frame.swap(lastFrame);
            cache.EndFrame();
            return false;
        }
    }
    quads = 0;
    // The first frame is drawn straight to the screen, sooner: the layer is made on the next one.
    if (!software || (layer == nullptr && !lastValid) || !PrepareLayer(outputWidth, outputHeight)) {
        DrawRange(height, 0, frame.size(), true);
        Finish(outputWidth, outputHeight);
        return true;
    }
    // The quads before `first` look as last time. When the layer holds fewer of them than it
    // could by a good margin, or holds one that changed, it is drawn again up to `first`.
    if (!sameSize || !layerValid || first < layerCount || first > layerCount + LAYER_REBUILD_GAIN) {
        layerCount = first;
        SDL_SetRenderTarget(renderer, layer);
        DrawRange(height, 0, layerCount, true);
        SDL_SetRenderTarget(renderer, nullptr);
        layerValid = true;
    }
    SDL_RenderCopy(renderer, layer, nullptr, nullptr);
    DrawRange(height, layerCount, frame.size(), false);
    Finish(outputWidth, outputHeight);
    return true;
}

bool SceneRenderer::PrepareLayer(int width, int height) {
    if (layer != nullptr && (layerWidth != width || layerHeight != height)) {
        SDL_DestroyTexture(layer);
        layer = nullptr;
    }
    if (layer == nullptr) {
        layerValid = false;
        layer =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (layer == nullptr) {
            return false;
        }
        SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
        layerWidth = width;
        layerHeight = height;
    }
    return true;
}

SceneRenderer::~SceneRenderer() {
    if (layer != nullptr) {
        SDL_DestroyTexture(layer);
    }
}

} // namespace Engine
