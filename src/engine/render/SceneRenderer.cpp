/*
 * Turns a scene's draw list into a flat list of quads and sends them to SDL as fills, texture
 * copies or batched triangles. Begin sets bounds and has Collect build frame; DrawAll replays that
 * list, once for a whole redraw or once per damaged rectangle; Finish keeps it as lastFrame for
 * the next comparison. Fills and copies go out at once while triangles wait in vertices and
 * indices, so Fill, DrawCopy and a change of clip between quads call Flush first, which keeps the
 * drawing order.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128, and 1 becomes 255.5, cut to 255.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// The quad's corners where SDL draws them (y grows downwards); false when one is not a number.
bool ToScreen(const GraphicQuad& quad, float height, ScreenQuad& out) {
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(quad.Corners[i].X) || !std::isfinite(quad.Corners[i].Y)) {
            return false;
        }
        // With a height of 600, a corner at y = 100 lands at 500. The texture coordinates belong
        // to the corners, so they are not flipped.
        out.Points[i] = {quad.Corners[i].X, height - quad.Corners[i].Y};
        out.Uv[i] = quad.Uv[i];
    }
    return true;
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer(renderer), cache(renderer) {
    SDL_RendererInfo info;
    // If the info cannot be read, the renderer counts as not software, and RenderChanges then
    // redraws every changed frame whole.
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Leaves batchTexture alone; callers set it for what they draw next. With nothing queued no SDL
// call is made, so an extra Flush costs little.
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
    if (!ToScreen(quad, height, onScreen)) {
        return;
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
    // Counted before any clipping, so quads that prove to be off screen are included, and a
    // partial redraw counts a quad once for each area it is drawn in.
    ++quads;
    SDL_Color color{Channel(quad.Tint.R), Channel(quad.Tint.G), Channel(quad.Tint.B), Channel(quad.Tint.A)};
    RectangleCopy copy;
    // A solid quad is tested as if it had a texture of 1 x 1 texels, so one test serves both
    // kinds.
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
        // Measured after ClipTo, so only the part that can show counts. For an output of 1000 x
        // 500 the limit is 4 * 500000 = 2000000 target pixels; a larger copy falls through to
        // DrawPieces.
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
    // Returning before Flush leaves the pending batch open when nothing of the area shows.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    Flush();
    batchTexture = nullptr;
    SDL_FRect target{x0, y0, x1 - x0, y1 - y0};
    // At full alpha blending would give the plain colour anyway, so it can be switched off.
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
    // Without blending the copy overwrites its target, so both the tint and the picture must be
    // fully opaque. A turned or flipped copy is blended in any case.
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
        // For example, a target at x = 10.3 and 20.6 wide has its middle at 20.6; it becomes 21
        // wide and starts at round(20.6 - 10.5) = 10, with its middle at 20.5.
        target.w = std::round(target.w);
        target.h = std::round(target.h);
        target.x = std::round(middleX - target.w * 0.5f);
        target.y = std::round(middleY - target.h * 0.5f);
    }
    const int flip =
        (copy.FlipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (copy.FlipVertical ? SDL_FLIP_VERTICAL : 0);
    // The null centre makes SDL turn the copy about the middle of target, which is what Angle
    // refers to.
    SDL_RenderCopyExF(renderer, texture, whole ? nullptr : &source, &target, copy.Angle, nullptr,
                      static_cast<SDL_RendererFlip>(flip));
}

void SceneRenderer::DrawPieces(const ScreenQuad& quad, SDL_Texture* texture, int textureWidth,
                               int textureHeight, SDL_Color color) {
    // pieces is scratch storage shared by all calls. If the split leaves nothing, the batch under
    // way is not disturbed.
    pieces.clear();
    splitter.Split(quad, textureWidth, textureHeight, bounds, pieces);
    if (pieces.empty()) {
        return;
    }
    // The test for an empty batch is needed because Fill and DrawCopy change blend modes and
    // modulation and set batchTexture to null: a solid quad would then match it and be drawn with
    // whatever blend mode Fill left.
    if (texture != batchTexture || vertices.empty()) {
        Flush();
        batchTexture = texture;
        if (texture != nullptr) {
            // The tint travels in each vertex here, so the modulation that DrawCopy may have left
            // on the texture is reset; otherwise it would be multiplied in as well.
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        } else {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        }
    }
    for (const ScreenQuad& piece : pieces) {
        // Indices count from the start of the batch: with 8 vertices queued, this piece gives the
        // triangles 8, 9, 10 and 8, 10, 11, which share the diagonal between corners 0 and 2.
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

// Compares what decides the pixels. Reach and ClipExact are left out, as they follow from these
// values and the output size, which RenderChanges checks apart. The texture pointer is left out
// too: id and version stand for it, so a pointer kept in lastFrame is not followed.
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
            // SDL's top edge is the highest world y: with a height of 600 and y from 100 to 300,
            // the clip starts at 300 and is 200 high. Positions are truncated and sizes rounded. A
            // turned item clips to the upright box round its corners.
            entry.Clip = {static_cast<int>(x0), static_cast<int>(height - y1),
                          static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f)};
        }
        // The clip is the same for all quads of the item, so entry is reused; each field that
        // differs between quads is set anew in both branches.
        for (const GraphicQuad& quad : itemQuads) {
            entry.Quad = quad;
            entry.PictureId = quad.Texture != nullptr ? quad.Texture->Id() : 0;
            entry.PictureVersion = quad.Texture != nullptr ? quad.Texture->Version() : 0;
            // Only the software renderer draws changes apart.
            ScreenQuad onScreen;
            if (software && quad.Tint.A > 0.0f && ToScreen(quad, height, onScreen)) {
                entry.Reach = ReachOf(entry, onScreen);
                entry.ClipExact = IsClipExact(quad, onScreen);
            } else {
                // An empty reach adds no damage and is passed over when areas grow. Other
                // renderers get no area in DrawAll, which then does not read it.
                entry.Reach = {0, 0, 0, 0};
                entry.ClipExact = false;
            }
            frame.push_back(entry);
        }
    }
}

SDL_Rect SceneRenderer::ReachOf(const FrameQuad& entry, const ScreenQuad& onScreen) {
    constexpr float MARGIN = 2.0f;
    float x0 = onScreen.Points[0].X, x1 = x0, y0 = onScreen.Points[0].Y, y1 = y0;
    for (const Vector2& p : onScreen.Points) {
        x0 = std::min(x0, p.X);
        x1 = std::max(x1, p.X);
        y0 = std::min(y0, p.Y);
        y1 = std::max(y1, p.Y);
    }
    // Kept within a range whole pixels can hold; the screen clips it further.
    constexpr float LIMIT = 1.0e6f;
    // A quad from x = 10.2 to 20.7 reaches from 10 - 2 = 8 to 21 + 2 = 23, so it is 15 wide.
    x0 = std::clamp(std::floor(x0) - MARGIN, -LIMIT, LIMIT);
    y0 = std::clamp(std::floor(y0) - MARGIN, -LIMIT, LIMIT);
    x1 = std::clamp(std::ceil(x1) + MARGIN, -LIMIT, LIMIT);
    y1 = std::clamp(std::ceil(y1) + MARGIN, -LIMIT, LIMIT);
    SDL_Rect reach{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    if (entry.Clipped) {
        SDL_Rect clipped{0, 0, 0, 0};
        if (SDL_IntersectRect(&reach, &entry.Clip, &clipped) == SDL_FALSE) {
            return {0, 0, 0, 0};
        }
        reach = clipped;
    }
    return reach;
}

bool SceneRenderer::IsClipExact(const GraphicQuad& quad, const ScreenQuad& onScreen) const {
    const int textureWidth = quad.Texture != nullptr ? quad.Texture->Width() : 1;
    const int textureHeight = quad.Texture != nullptr ? quad.Texture->Height() : 1;
    RectangleCopy copy;
    if (!RectangleCopy::FromQuad(onScreen, textureWidth, textureHeight, copy) || !copy.Upright()) {
        return false;
    }
    const Rect target = copy.Target;
    if (target.XMin() < bounds.XMin() || target.YMin() < bounds.YMin() || target.XMax() > bounds.XMax() ||
        target.YMax() > bounds.YMax()) {
        return false; // cut by the screen's edge: its source is cut too
    }
    // Sizes are truncated before they are compared: 64 texels on 64.8 pixels count as unscaled, on
    // 63.9 pixels they do not.
    return quad.Texture == nullptr || (static_cast<int>(target.Width) == copy.SourceWidth &&
                                       static_cast<int>(target.Height) == copy.SourceHeight);
}

void SceneRenderer::DrawAll(float height, const SDL_Rect* area) {
    SDL_SetRenderDrawColor(renderer, Channel(Background.R), Channel(Background.G), Channel(Background.B),
                           Channel(Background.A));
    if (area == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderClear(renderer);
    } else {
        // What a clear leaves, in the area alone.
        SDL_RenderSetClipRect(renderer, area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, area);
    }
    batchTexture = nullptr;
    // These two mirror the clip SDL holds now, so that it is set again only when a quad needs a
    // different one.
    bool clipping = area != nullptr;
    SDL_Rect clip = area != nullptr ? *area : SDL_Rect{0, 0, 0, 0};
    for (const FrameQuad& entry : frame) {
        SDL_Rect wanted{0, 0, 0, 0};
        bool clipped = entry.Clipped;
        // When an area is redrawn, an unclipped quad takes the area as its clip and a clipped one
        // takes the overlap of both, so nothing is painted outside the area.
        if (area != nullptr) {
            if (SDL_HasIntersection(&entry.Reach, area) == SDL_FALSE) {
                continue; // changes nothing there
            }
            if (!entry.Clipped) {
                wanted = *area;
            } else if (SDL_IntersectRect(&entry.Clip, area, &wanted) == SDL_FALSE) {
                continue;
            }
            clipped = true;
        } else if (entry.Clipped) {
            wanted = entry.Clip;
        }
        if (clipped != clipping || (clipped && !SDL_RectEquals(&wanted, &clip))) {
            // The queued triangles were meant for the old clip and must be drawn before it is
            // replaced.
            Flush();
            batchTexture = nullptr;
            clipping = clipped;
            clip = wanted;
            SDL_RenderSetClipRect(renderer, clipping ? &clip : nullptr);
        }
        Draw(entry.Quad, height);
    }
    // The last batch has to go out while its clip still holds; lifting the clip first would let it
    // spill over.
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
    // Must be set before Collect, because IsClipExact compares targets with bounds.
    bounds = {0.0f, 0.0f, static_cast<float>(outputWidth), height};
    Collect(scene, height);
    return height;
}

// Draws without comparing, but still records the frame through Finish, so a later RenderChanges
// can compare against it.
void SceneRenderer::Render(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    const float height = Begin(scene, outputWidth, outputHeight);
    quads = 0;
    DrawAll(height, nullptr);
    Finish(outputWidth, outputHeight);
}

void SceneRenderer::Finish(int width, int height) {
    // Swapping reuses the storage of both lists; the older one, now in frame, is cleared by the
    // next Collect.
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
    // After Invalidate, a change of size or on the first frame this is false, and the frame is
    // drawn whole without any comparison.
    const bool sameSize = lastValid && outputWidth == lastWidth && outputHeight == lastHeight;
    std::size_t first = 0; // the first quad that differs from the last frame's
    if (sameSize) {
        // If the last frame had 10 quads and this one has the same 10 and one more, first stops at
        // 10 and only the added quad counts as damage.
        while (first < frame.size() && first < lastFrame.size() && frame[first].SameAs(lastFrame[first])) {
            ++first;
        }
        // Both lists are equally long and equal throughout. The stored size is still right, so
        // only the swap and the cache's end of frame are needed from Finish.
        if (first == frame.size() && first == lastFrame.size()) {
            frame.swap(lastFrame);
            cache.EndFrame();
            return false;
        }
    }
    quads = 0;
    if (software && sameSize && CollectDamage(first, outputWidth, outputHeight)) {
        for (const SDL_Rect& area : damage) {
            DrawAll(height, &area);
        }
    } else {
        DrawAll(height, nullptr);
    }
    Finish(outputWidth, outputHeight);
    return true;
}

bool SceneRenderer::CollectDamage(std::size_t first, int width, int height) {
    damage.clear();
    // A quad that changed (or moved in the drawing order) changes pixels where it was and where it
    // is; everywhere else every pixel is drawn by the same quads in the same order as before.
    for (std::size_t i = first; i < std::max(frame.size(), lastFrame.size()); ++i) {
        const bool inNew = i < frame.size();
        const bool inOld = i < lastFrame.size();
        // Quads are compared by position: one inserted in the middle shifts those behind it, and
        // each position that then differs is damaged both where its old quad was and where its new
        // one is.
        if (inNew && inOld && frame[i].SameAs(lastFrame[i])) {
            continue;
        }
        if (inNew) {
            AddDamage(frame[i].Reach);
        }
        if (inOld) {
            AddDamage(lastFrame[i].Reach);
        }
    }
    // A quad that a clip would sample anew is drawn whole wherever it is drawn again: the areas
    // grow to hold it, until none cuts one.
    for (bool grown = !damage.empty(); grown;) {
        // Growing one area can make it cut a quad already checked, hence another round. The areas
        // stay within the box round all reaches, so the rounds come to an end.
        grown = false;
        for (const FrameQuad& entry : frame) {
            if (entry.ClipExact || entry.Reach.w <= 0 || entry.Reach.h <= 0) {
                continue;
            }
            for (const SDL_Rect& rect : damage) {
                SDL_Rect within{0, 0, 0, 0};
                if (SDL_IntersectRect(&entry.Reach, &rect, &within) == SDL_TRUE && !SDL_RectEquals(&within, &entry.Reach)) {
                    AddDamage(entry.Reach);
                    grown = true;
                    // AddDamage may erase and append in damage, which invalidates the loop's
                    // iterators, so the loop must be left at once.
                    break;
                }
            }
        }
    }
    // The cut to the screen comes after the growing, which compares full reaches, including parts
    // that lie off screen.
    const SDL_Rect screen{0, 0, width, height};
    long long area = 0;
    for (SDL_Rect& rect : damage) {
        SDL_Rect onScreen{0, 0, 0, 0};
        if (SDL_IntersectRect(&rect, &screen, &onScreen) == SDL_FALSE) {
            onScreen = {0, 0, 0, 0};
        }
        rect = onScreen;
        area += static_cast<long long>(rect.w) * rect.h;
    }
    std::erase_if(damage, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    // On a 1000 x 500 screen, areas adding up to more than about 300000 pixels give false.
    return static_cast<float>(area) <= WHOLE_FRAME_SHARE * static_cast<float>(width) * static_cast<float>(height);
}

// Keeps the rectangles in damage free of overlap and their number within the maximum. An empty
// reach changes nothing.
void SceneRenderer::AddDamage(const SDL_Rect& reach) {
    if (reach.w <= 0 || reach.h <= 0) {
        return;
    }
    // A reach may be 2000000 pixels on a side, and such an area of 4e12 does not fit in 32 bits.
    auto areaOf = [](const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; };
    SDL_Rect added = reach;
    // Merged into a rectangle it overlaps or nearly fills the box of, again until none is left.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < damage.size(); ++i) {
            SDL_Rect both{0, 0, 0, 0};
            SDL_UnionRect(&damage[i], &added, &both);
            // Merges when the common box is at most 4/3 of the two areas together. Two 30 x 10
            // rectangles with a gap of 20 between them have a box of 800: 2400 <= 600 * 4, so they
            // merge; with a gap of 21 they stay apart.
            if (SDL_HasIntersection(&damage[i], &added) == SDL_TRUE ||
                areaOf(both) * 3 <= (areaOf(damage[i]) + areaOf(added)) * 4) {
                added = both;
                damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                // The grown rectangle may now meet ones already passed, so the scan starts over.
                break;
            }
        }
    }
    if (damage.size() < MAXIMUM_DAMAGE_RECTANGLES) {
        damage.push_back(added);
        return;
    }
    // Too many apart: joined with the one that grows least.
    std::size_t best = 0;
    long long bestGrowth = -1;
    for (std::size_t i = 0; i < damage.size(); ++i) {
        SDL_Rect both{0, 0, 0, 0};
        SDL_UnionRect(&damage[i], &added, &both);
        const long long growth = areaOf(both) - areaOf(damage[i]);
        if (bestGrowth < 0 || growth < bestGrowth) {
            best = i;
            bestGrowth = growth;
        }
    }
    SDL_Rect both{0, 0, 0, 0};
    SDL_UnionRect(&damage[best], &added, &both);
    damage.erase(damage.begin() + static_cast<std::ptrdiff_t>(best));
    // The joined box may overlap others, so it goes through the merging again. One rectangle was
    // just removed, so there is room and the recursion goes no deeper.
    AddDamage(both);
}

// The SDL renderer is held by plain pointer and is not destroyed here.
SceneRenderer::~SceneRenderer() = default;

} // namespace Engine
