/*
 * Draws a scene's quads through SDL, or straight into the software renderer's surface when that
 * surface can be found and has a fitting format. Each frame, Begin gets the output size and target
 * and collects the quads into a list; DrawAll clears and walks that list in order, and Draw sends
 * each quad to a solid fill, a rectangle copy or triangle pieces. Both ways of drawing share one
 * surface, so work queued for SDL has to be carried out before pixels are written directly. Finish
 * keeps the list, and RenderChanges compares the next one with it to redraw only the areas that
 * differ, or nothing.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/render/OpaqueInside.h"
#include "engine/render/SoftwareTargets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/Log.h"

namespace Engine {

namespace {
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
// The quad's corners where SDL draws them (y grows downwards); false when one is not a number.
bool ToScreen(const GraphicQuad& quad, float height, ScreenQuad& out) {
    for (int i = 0; i < 4; ++i) {
        // Infinite corners are refused too. On false, `out` may be half filled, so callers must
        // not read it.
        if (!std::isfinite(quad.Corners[i].X) || !std::isfinite(quad.Corners[i].Y)) {
            return false;
        }
        // The flip needs the output height: in a picture 600 high, a corner at y 100 lands at 500.
        // Texture coordinates are passed on as they are.
        out.Points[i] = {quad.Corners[i].X, height - quad.Corners[i].Y};
        out.Uv[i] = quad.Uv[i];
    }
    return true;
}

// A rectangle folded to no width or no height (a turned card's hidden face): it covers no pixel.
bool Folded(const ScreenQuad& quad) {
    const Vector2* p = quad.Points;
    auto same = [](Vector2 a, Vector2 b) { return a.X == b.X && a.Y == b.Y; };
    // The first pair of tests finds a quad without height, the second one without width. The
    // comparison is exact, so a quad that is merely very thin is still drawn.
    return (same(p[0], p[1]) && same(p[2], p[3])) || (same(p[0], p[3]) && same(p[1], p[2]));
}

SDL_Rect ToSdl(const PixelRect& r) {
    return {r.X, r.Y, r.Width, r.Height};
}

bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A failed query counts as not software, and `info` is read only after the query has
    // succeeded.
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

} // namespace

// `keepsPicture` is initialised from the member `software`, so the class has to declare `software`
// before it.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer(renderer), cache(renderer, IsSoftware(renderer)), software(IsSoftware(renderer)),
      keepsPicture(software) {}

void SceneRenderer::Check(int result, const char* call) {
    // One flag serves all the calls, so after the first failure of any kind the others stay
    // silent. Drawing goes on regardless, and a call that fails every frame cannot flood the log.
    if (result == 0 || failureLogged) {
        return;
    }
    failureLogged = true;
    Platform::Log::Warning(std::string("Engine.SceneRenderer - ") + call +
                           " failed (reported once) : " + SDL_GetError());
}

bool SceneRenderer::FindTarget() {
    // Cleared first, so that each early return leaves direct drawing off. `target` and
    // `targetFormat` are current only while `direct` is true.
    direct = false;
    if (!software || !ownSpans) {
        return false;
    }
    SDL_Surface* surface = SoftwareTargets::Find(renderer);
    // The spans write 32-bit pixels through a plain pointer, so the surface must need no locking
    // and have one of the two layouts with red, green and blue in the same bits. The pitch must
    // divide by 4 because the stride is kept in pixels: 3200 bytes become 800.
    if (surface == nullptr || surface->pixels == nullptr || SDL_MUSTLOCK(surface) ||
        surface->format == nullptr ||
        (surface->format->format != SDL_PIXELFORMAT_ARGB8888 &&
         surface->format->format != SDL_PIXELFORMAT_RGB888) ||
        surface->pitch % 4 != 0) {
        return false;
    }
    target = {static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
    targetFormat = surface->format;
    direct = true;
    // Triangles are drawn here only where SDL would take their corners as given.
    float scaleX = 0.0f;
    float scaleY = 0.0f;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer, &viewport);
    // This keeps an old value when the function returns early, so whoever reads it must test
    // `direct` as well. ClearHere depends on it too, since a scale or an offset would move what
    // SDL clears.
    triangles = scaleX == 1.0f && scaleY == 1.0f && viewport.x == 0 && viewport.y == 0;
    return true;
}

void SceneRenderer::BeforeOwnDraw() {
    // Must run before any direct write, or quads that come earlier in the order would land on top
    // of it. ClearHere and DrawCopy take the count back when no quad was drawn here after all.
    ++filledHere;
    Flush();
    batchTexture = nullptr;
    // Tested after Flush, because Flush itself may just have handed triangles to SDL. When nothing
    // is waiting, the costlier SDL flush is skipped.
    if (handedToSdl) {
        Check(SDL_RenderFlush(renderer), "SDL_RenderFlush");
        handedToSdl = false;
    }
}

void SceneRenderer::Flush() {
    // With no triangles waiting this does nothing, so it may be called before any change of state.
    // It leaves `batchTexture` alone; callers that change texture or blend state reset that
    // themselves.
    if (!vertices.empty()) {
        Check(SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                                 indices.data(), static_cast<int>(indices.size())),
              "SDL_RenderGeometry");
        handedToSdl = true;
    }
    vertices.clear();
    indices.clear();
}

// The checks run from cheap to costly: transparent and folded quads leave before the cache is
// asked for a texture, and triangles are the last resort. Clipping is left to the steps that
// follow.
void SceneRenderer::Draw(const GraphicQuad& quad, float height) {
    if (quad.Tint.A <= 0.0f) {
        return;
    }
    ScreenQuad onScreen;
    if (!ToScreen(quad, height, onScreen) || Folded(onScreen)) {
        return; // a folded one's picture is not even made a texture (nor painted, if unpainted)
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
    // Counted before the quad is clipped, so one that turns out to lie off screen is included.
    ++quads;
    SDL_Color color{Channel(quad.Tint.R), Channel(quad.Tint.G), Channel(quad.Tint.B), Channel(quad.Tint.A)};
    RectangleCopy copy;
    // A quad without a texture is tested as if it had a texture of one texel, so its coordinates
    // must run between 0 and 1 to pass as a rectangle.
    const bool rectangle = RectangleCopy::FromQuad(onScreen, texture != nullptr ? textureWidth : 1,
                                                   texture != nullptr ? textureHeight : 1, copy);
    // A solid rectangle at any other angle does not fill its bounding box and goes on to
    // DrawPieces.
    if (rectangle && texture == nullptr && copy.AxisAligned()) {
        Fill(copy.Extent(), color);
        return;
    }
    if (rectangle && texture != nullptr) {
        if (!copy.ClipTo(bounds)) {
            return; // off screen
        }
        // ClipTo keeps whole texels and a margin around them, so a strongly magnified copy can
        // still be far larger than the screen. If one texel covers 1000 pixels, three texels in a
        // row already make a target 3000 pixels wide. Such copies are drawn as pieces cut to the
        // bounds.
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
    // Nothing is left inside the output. Without this test, the minimum of one pixel below would
    // paint a dot for a rectangle that lies off screen.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    if (direct) {
        // Whole pixels as SDL's software renderer takes them: corner and size cut to ints, at
        // least one pixel.
        const PixelRect pixels{static_cast<int>(x0), static_cast<int>(y0),
                               std::max(static_cast<int>(x1 - x0), 1),
                               std::max(static_cast<int>(y1 - y0), 1)};
        BeforeOwnDraw();
        const std::uint32_t mapped = SDL_MapRGBA(targetFormat, color.r, color.g, color.b, color.a);
        // The parts must not overlap, or a translucent colour would be blended twice where they
        // do.
        for (const PixelRect& part : visible) {
            const PixelRect area = pixels.Intersection(part);
            if (color.a == 255) {
                PixelSpans::Fill(target, area, mapped);
            } else {
                PixelSpans::FillBlend(target, area, color.r, color.g, color.b, color.a);
            }
        }
        return;
    }
    // SDL is given the whole rectangle here; the clip that DrawAll has set cuts it, and `visible`
    // plays no part.
    Flush();
    batchTexture = nullptr;
    SDL_FRect rectangle{x0, y0, x1 - x0, y1 - y0};
    SDL_SetRenderDrawBlendMode(renderer, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
    Check(SDL_RenderFillRectF(renderer, &rectangle), "SDL_RenderFillRectF");
    handedToSdl = true;
}

void SceneRenderer::DrawCopy(const RectangleCopy& copy, SDL_Texture* texture, const Picture& picture,
                             SDL_Color color) {
    // The same on a GPU; on the software renderer a blit (turned through a scratch surface) with
    // exact texel mapping and linear filtering.
    const bool opaque = color.a == 255 && copy.Upright() && cache.IsOpaque(picture);
    if (direct && copy.Upright()) {
        // Whole pixels as SDL's software renderer takes them; unscaled, a plain blit of the
        // texels under the clip.
        const PixelRect pixels{static_cast<int>(copy.Target.X), static_cast<int>(copy.Target.Y),
                               static_cast<int>(copy.Target.Width), static_cast<int>(copy.Target.Height)};
        int pitch = 0;
        const std::uint32_t* texels = nullptr;
        // Sizes are compared after truncation, so a target 64.4 pixels wide over 64 texels counts
        // as unscaled. If the cache has no texels to offer, the copy goes through SDL below.
        if (pixels.Width == copy.SourceWidth && pixels.Height == copy.SourceHeight &&
            (texels = cache.Texels(texture, pitch)) != nullptr) {
            BeforeOwnDraw();
            for (const PixelRect& part : visible) {
                const PixelRect area = pixels.Intersection(part);
                if (!area.Empty()) {
                    // The first texel moves along with the clipped corner. With the target at x
                    // 10, SourceX 4 and a part starting at x 15, the row starts at texel 4 + 15 -
                    // 10 = 9. The row offset is widened before it is multiplied by the pitch.
                    const std::uint32_t* first =
                        texels + static_cast<std::ptrdiff_t>(copy.SourceY + area.Y - pixels.Y) * pitch +
                        (copy.SourceX + area.X - pixels.X);
                    PixelSpans::Copy(target, area, first, pitch, {color.r, color.g, color.b, color.a},
                                     !opaque);
                }
            }
            return;
        }
    }
    // Waiting triangles go out before the texture's state changes: they may use this same texture,
    // with blending on and its colour and alpha left at 255.
    Flush();
    batchTexture = nullptr;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    const SDL_Rect source{copy.SourceX, copy.SourceY, copy.SourceWidth, copy.SourceHeight};
    const bool whole = copy.SourceX == 0 && copy.SourceY == 0 && copy.SourceWidth == picture.Width() &&
                       copy.SourceHeight == picture.Height();
    SDL_FRect rectangle{copy.Target.X, copy.Target.Y, copy.Target.Width, copy.Target.Height};
    if (copy.Upright()) {
        handedToSdl = true;
        Check(SDL_RenderCopyF(renderer, texture, whole ? nullptr : &source, &rectangle), "SDL_RenderCopyF");
        return;
    }
    if (software) {
        // The software renderer truncates the target to whole pixels and turns it about its
        // truncated centre: whole sizes about the rounded centre keep the picture within a pixel
        // of its place.
        const float middleX = rectangle.x + rectangle.w * 0.5f;
        const float middleY = rectangle.y + rectangle.h * 0.5f;
        rectangle.w = std::round(rectangle.w);
        rectangle.h = std::round(rectangle.h);
        // For a centre at 100.3 and a width of 50.6, the width becomes 51 and the left edge
        // round(100.3 - 25.5) = 75. Truncating the 50.6 would have lost more than half a pixel.
        rectangle.x = std::round(middleX - rectangle.w * 0.5f);
        rectangle.y = std::round(middleY - rectangle.h * 0.5f);
        int pitch = 0;
        const std::uint32_t* texels = direct ? cache.Texels(texture, pitch) : nullptr;
        if (texels != nullptr) {
            const TurnedCopy::Source from{texels,           pitch,        picture.Width(),
                                          picture.Height(), picture.Id(), picture.Version()};
            const TurnedCopy::Placement placement{
                {copy.SourceX, copy.SourceY, copy.SourceWidth, copy.SourceHeight},
                {static_cast<int>(rectangle.x), static_cast<int>(rectangle.y), static_cast<int>(rectangle.w),
                 static_cast<int>(rectangle.h)},
                copy.Angle,
                copy.FlipHorizontal,
                copy.FlipVertical};
            BeforeOwnDraw();
            bool drawn = true;
            for (const PixelRect& part : FewParts()) {
                // It refuses a placement whatever the clip, so on the first part if at all.
                drawn = turned.Draw(target, part, from, placement, {color.r, color.g, color.b, color.a});
                if (!drawn) {
                    break;
                }
            }
            // A refusal falls through to SDL's own rotated copy. The flush made beforehand does no
            // harm then, as it only carried out earlier work sooner.
            if (drawn) {
                return;
            }
            // Takes back the count made by BeforeOwnDraw, since SDL will draw this quad.
            --filledHere;
        }
    }
    const int flip =
        (copy.FlipHorizontal ? SDL_FLIP_HORIZONTAL : 0) | (copy.FlipVertical ? SDL_FLIP_VERTICAL : 0);
    handedToSdl = true;
    // The null centre makes SDL turn the picture about the middle of the target, which is the
    // point RectangleCopy measures its angle around. Blending is always on here, because `opaque`
    // requires an upright copy.
    Check(SDL_RenderCopyExF(renderer, texture, whole ? nullptr : &source, &rectangle, copy.Angle, nullptr,
                            static_cast<SDL_RendererFlip>(flip)),
          "SDL_RenderCopyExF");
}

void SceneRenderer::DrawPieces(const ScreenQuad& quad, SDL_Texture* texture, int textureWidth,
                               int textureHeight, SDL_Color color) {
    pieces.clear();
    splitter.Split(quad, textureWidth, textureHeight, bounds, pieces);
    if (pieces.empty()) {
        return;
    }
    int pitch = 0;
    // Left null for solid quads and whenever direct triangles are not possible; every piece then
    // goes into the batch.
    const std::uint32_t* texels =
        direct && triangles && texture != nullptr ? cache.Texels(texture, pitch) : nullptr;
    for (const ScreenQuad& piece : pieces) {
        // Decided piece by piece, so one quad may be drawn partly here and partly by SDL. Their
        // order holds because a direct draw first sends out the pieces already batched.
        if (texels != nullptr && DrawPieceHere(piece, {texels, pitch, textureWidth, textureHeight},
                                               {color.r, color.g, color.b, color.a})) {
            continue;
        }
        // Testing for an empty batch is not redundant: after a reset `batchTexture` is null, which
        // equals the texture of a solid piece, and the blend mode would then never be set for it.
        if (texture != batchTexture || vertices.empty()) {
            Flush();
            batchTexture = texture;
            if (texture != nullptr) {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                // The tint travels in the vertices. A modulation left over from DrawCopy would
                // apply on top of it, so it goes back to neutral.
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
            }
        }
        // Indices count from the start of the batch, so the second piece uses 4, 5, 6 and 4, 6, 7.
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

bool SceneRenderer::DrawPieceHere(const ScreenQuad& piece, const TriangleCopy::Texels& texels,
                                  PixelSpans::Tint tint) {
    // What SDL would draw as triangles (not what it takes for an upright rectangle), with the
    // corners and texels it would take: truncated to whole pixels and texels.
    constexpr float FARTHEST = 1.0e7f;
    float xs[4];
    float ys[4];
    TriangleCopy::Point corners[4];
    TriangleCopy::Point at[4];
    for (int i = 0; i < 4; ++i) {
        xs[i] = piece.Points[i].X;
        ys[i] = piece.Points[i].Y;
        const float u = piece.Uv[i].X;
        const float v = piece.Uv[i].Y;
        // Written as a negated conjunction so that values that are not numbers fail as well. The
        // limit on the corners keeps the casts and the doubling below within an int: twice 1.0e7
        // is far under its maximum.
        if (!(std::fabs(xs[i]) < FARTHEST && std::fabs(ys[i]) < FARTHEST && u >= 0.0f && u <= 1.0f &&
              v >= 0.0f && v <= 1.0f)) {
            return false;
        }
        // The corners are passed in half pixels but lie on whole ones: 12.7 is cut to 12 and
        // becomes 24. A coordinate of 1 on a texture 64 wide gives texel 64, its far edge.
        corners[i] = {static_cast<int>(xs[i]) * 2, static_cast<int>(ys[i]) * 2};
        at[i] = {static_cast<int>(u * static_cast<float>(texels.Width)),
                 static_cast<int>(v * static_cast<float>(texels.Height))};
    }
    // This has to come before BeforeOwnDraw, so that a refused piece joins the batch with nothing
    // flushed or counted on its account.
    if (TriangleCopy::TakenAsRectangle(xs, ys)) {
        return false;
    }
    BeforeOwnDraw();
    const bool alpha = targetFormat->Amask != 0;
    // The same split along the diagonal from corner 0 to corner 2 that DrawPieces uses for its
    // indices.
    for (const auto& triangle : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        const TriangleCopy::Point points[3] = {corners[triangle[0]], corners[triangle[1]],
                                               corners[triangle[2]]};
        TriangleCopy::Point texelsAt[3] = {at[triangle[0]], at[triangle[1]], at[triangle[2]]};
        for (const PixelRect& part : FewParts()) {
            TriangleCopy::Draw(target, alpha, part, texels, points, texelsAt, tint);
        }
    }
    return true;
}

// Trades many small parts for one box around them, as each part costs a full pass over the turned
// copy or triangle. The box may take in hidden pixels, which is harmless: they lie within the
// clip, and the later quads that hide them paint over them. The result refers to a member and
// holds only until `visible` or `fewParts` changes.
const std::vector<PixelRect>& SceneRenderer::FewParts() {
    if (visible.size() <= MOST_TURNED_PARTS) {
        return visible;
    }
    PixelRect box;
    for (const PixelRect& part : visible) {
        box = box.Box(part);
    }
    fewParts.assign(1, box);
    return fewParts;
}

bool SceneRenderer::FrameQuad::SameAs(const FrameQuad& other) const {
    // Id and version stand for the picture, so one that was repainted in place counts as changed.
    // Reach, ClipExact and Covered are not compared, since they are worked out from the rest.
    if (PictureId != other.PictureId || PictureVersion != other.PictureVersion || Clipped != other.Clipped ||
        !(Quad.Tint == other.Quad.Tint)) {
        return false;
    }
    if (Clipped && !(Clip == other.Clip)) {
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
    coverage.Clear();
    // One allowance for the whole frame: each quad's search for opaque texels draws on what the
    // quads before it have left.
    measureBudget = MEASURED_TEXELS_PER_FRAME;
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
            // A turned rectangle clips to its upright bounding box, since SDL's clip cannot be
            // turned.
            float x0 = corners[0].X, x1 = corners[0].X, y0 = corners[0].Y, y1 = corners[0].Y;
            for (const Vector2& c : corners) {
                x0 = std::min(x0, c.X);
                x1 = std::max(x1, c.X);
                y0 = std::min(y0, c.Y);
                y1 = std::max(y1, c.Y);
            }
            // The corner is cut and the size rounded: x from 10.6 to 50.2 gives a clip at 10 that
            // is 40 wide. The top edge comes from the largest y, because y points up in the scene
            // and down on screen.
            entry.Clip = {static_cast<int>(x0), static_cast<int>(height - y1),
                          static_cast<int>(x1 - x0 + 0.5f), static_cast<int>(y1 - y0 + 0.5f)};
        }
        // The entry is reused for all quads of an item, which share its clip. Every other field is
        // therefore set again in both branches below, or a quad would inherit values from the one
        // before.
        for (const GraphicQuad& quad : itemQuads) {
            entry.Quad = quad;
            entry.PictureId = quad.Texture != nullptr ? quad.Texture->Id() : 0;
            entry.PictureVersion = quad.Texture != nullptr ? quad.Texture->Version() : 0;
            // Only a target that keeps its picture draws changes apart.
            ScreenQuad onScreen;
            if (keepsPicture && quad.Tint.A > 0.0f && ToScreen(quad, height, onScreen)) {
                entry.Reach = ReachOf(entry, onScreen);
                // A GPU's scissor leaves every pixel inside it as an undivided draw makes it.
                entry.ClipExact = !software || IsClipExact(quad, onScreen);
                entry.Covered = direct ? CoveredBy(entry, onScreen) : PixelRect{};
            } else {
                entry.Reach = {};
                entry.ClipExact = false;
                entry.Covered = {};
            }
            // Must come before the push, while the list's size is still the index this quad is
            // about to get. DrawAll looks coverage up by that index.
            coverage.Add(frame.size(), entry.Covered);
            frame.push_back(entry);
        }
    }
}

PixelRect SceneRenderer::ReachOf(const FrameQuad& entry, const ScreenQuad& onScreen) {
    constexpr int MARGIN = 2;
    // The margin is added before the clip is applied, so the reach never extends past the clip.
    const PixelRect reach = DamageRegions::Reach(onScreen.Points, 4, MARGIN);
    return entry.Clipped ? reach.Intersection(entry.Clip) : reach;
}

// Returns pixels this quad is sure to fill with opaque colour. DrawAll leaves earlier quads out of
// them, so the result may be too small but must never be too large: one pixel too many would show
// stale content. Empty is the answer whenever there is doubt.
PixelRect SceneRenderer::CoveredBy(const FrameQuad& entry, const ScreenQuad& onScreen) {
    const GraphicQuad& quad = entry.Quad;
    // Tests the byte that will be drawn, not the float: an alpha of 0.999 rounds to 255 and counts
    // as opaque.
    if (Channel(quad.Tint.A) != 255) {
        return {};
    }
    const int textureWidth = quad.Texture != nullptr ? quad.Texture->Width() : 1;
    const int textureHeight = quad.Texture != nullptr ? quad.Texture->Height() : 1;
    RectangleCopy copy;
    if (!RectangleCopy::FromQuad(onScreen, textureWidth, textureHeight, copy)) {
        return {};
    }
    PixelRect covered;
    if (quad.Texture == nullptr) {
        if (!copy.AxisAligned()) {
            return {};
        }
        // A solid fill covers its box but for the pixels rounding may leave out.
        const Rect box = copy.Extent();
        // Each side moves in by one to two pixels: a box from 10.2 to 50.7 covers from 12 up to
        // 49, a width of 37.
        const float x0 = std::ceil(box.XMin()) + 1.0f;
        const float y0 = std::ceil(box.YMin()) + 1.0f;
        const float x1 = std::floor(box.XMax()) - 1.0f;
        const float y1 = std::floor(box.YMax()) - 1.0f;
        // Rejects boxes that the margin has used up, values that are not numbers, and any too
        // large for the casts below.
        if (!(x1 > x0 && y1 > y0 && std::fabs(x0) < 1.0e7f && std::fabs(y0) < 1.0e7f &&
              std::fabs(x1) < 1.0e7f && std::fabs(y1) < 1.0e7f)) {
            return {};
        }
        covered = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                   static_cast<int>(y1 - y0)};
    } else {
        // Only a texture that will be drawn, with what it is known to hold opaque.
        if (cache.Get(*quad.Texture) == nullptr) {
            return {};
        }
        const PixelRect inside = cache.OpaqueTexels(*quad.Texture, measureBudget);
        // Filtering reaches a texel beyond the one sampled; rounding and turning move a pixel or two.
        constexpr float TEXEL_MARGIN = 1.0f;
        constexpr float PIXEL_MARGIN = 2.0f;
        covered =
            OpaqueInside::Covered(onScreen, textureWidth, textureHeight, inside, TEXEL_MARGIN, PIXEL_MARGIN);
    }
    const PixelRect output{0, 0, target.Width, target.Height};
    covered = covered.Intersection(output);
    return entry.Clipped ? covered.Intersection(entry.Clip) : covered;
}

// Tells whether drawing the quad under a smaller clip gives the same pixels as drawing it whole.
// CollectDamage widens its areas around quads for which this is false.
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
    // Uses the same truncated sizes as DrawCopy's plain blit. A scaled picture fails because its
    // texels are interpolated, while a solid fill has nothing to sample.
    return quad.Texture == nullptr || (static_cast<int>(target.Width) == copy.SourceWidth &&
                                       static_cast<int>(target.Height) == copy.SourceHeight);
}

bool SceneRenderer::ClearHere(const PixelRect* area) {
    // Only where SDL's clear would fill exactly the output picture's pixels.
    if (!direct || !triangles) {
        return false;
    }
    const PixelRect output{0, 0, target.Width, target.Height};
    // Asking from index 0 leaves out every pixel that some quad of the frame will cover, so the
    // background is not written where it could not be seen.
    coverage.Visible(0, area != nullptr ? area->Intersection(output) : output, visible);
    BeforeOwnDraw();
    // The clear is not a quad, so the count made by BeforeOwnDraw is taken back.
    --filledHere;
    const std::uint32_t colour = SDL_MapRGBA(targetFormat, Channel(Background.R), Channel(Background.G),
                                             Channel(Background.B), Channel(Background.A));
    for (const PixelRect& part : visible) {
        PixelSpans::Fill(target, part, colour);
    }
    return true;
}

void SceneRenderer::DrawAll(float height, const PixelRect* area) {
    const PixelRect output{0, 0, static_cast<int>(bounds.Width), static_cast<int>(bounds.Height)};
    activeClip = area != nullptr ? area->Intersection(output) : output;
    SDL_SetRenderDrawColor(renderer, Channel(Background.R), Channel(Background.G), Channel(Background.B),
                           Channel(Background.A));
    // After a direct clear only the clip remains to be set, for the quads that SDL draws itself.
    if (ClearHere(area)) {
        if (area != nullptr) {
            const SDL_Rect rect = ToSdl(*area);
            Check(SDL_RenderSetClipRect(renderer, &rect), "SDL_RenderSetClipRect");
        }
    } else if (area == nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        Check(SDL_RenderClear(renderer), "SDL_RenderClear");
        handedToSdl = true;
    } else {
        // What a clear leaves, in the area alone.
        const SDL_Rect rect = ToSdl(*area);
        Check(SDL_RenderSetClipRect(renderer, &rect), "SDL_RenderSetClipRect");
        // SDL's clear ignores the clip, so the area is filled instead. Blending is off so that a
        // translucent background replaces the old pixels, as a clear would, and does not mix with
        // them.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        Check(SDL_RenderFillRect(renderer, &rect), "SDL_RenderFillRect");
        handedToSdl = true;
    }
    batchTexture = nullptr;
    bool clipping = area != nullptr;
    PixelRect clip = area != nullptr ? *area : PixelRect{};
    activeClip = clipping ? clip.Intersection(output) : output;
    for (std::size_t index = 0; index < frame.size(); ++index) {
        const FrameQuad& entry = frame[index];
        PixelRect wanted;
        bool clipped = entry.Clipped;
        if (area != nullptr) {
            // Relies on Collect having filled in the reach, which it does only for a target that
            // keeps its picture; RenderChanges passes an area only in that case.
            if (!entry.Reach.Overlaps(*area)) {
                continue; // changes nothing there
            }
            if (!entry.Clipped) {
                wanted = *area;
            } else if ((wanted = entry.Clip.Intersection(*area)).Empty()) {
                continue;
            }
            clipped = true;
        } else if (entry.Clipped) {
            wanted = entry.Clip;
        }
        // The waiting triangles were batched under the old clip and have to go out before it
        // changes. Neighbouring quads with an equal clip share one batch.
        if (clipped != clipping || (clipped && !(wanted == clip))) {
            Flush();
            batchTexture = nullptr;
            clipping = clipped;
            clip = wanted;
            const SDL_Rect rect = ToSdl(clip);
            Check(SDL_RenderSetClipRect(renderer, clipping ? &rect : nullptr), "SDL_RenderSetClipRect");
            activeClip = clipping ? clip.Intersection(output) : output;
        }
        if (direct && !coverage.Empty() && !entry.Reach.Empty()) {
            // Counting starts after this quad, since only later ones can hide it; starting at its
            // own index would let an opaque quad hide itself.
            coverage.Visible(index + 1, entry.Reach.Intersection(activeClip), visible);
            if (visible.empty()) {
                ++hidden;
                continue; // drawn over by later quads wherever it shows
            }
        } else {
            // Without coverage or a known reach, the quad may draw anywhere inside the clip.
            visible.assign(1, activeClip);
        }
        Draw(entry.Quad, height);
    }
    Flush();
    // The next DrawAll takes for granted that no clip is set when it starts, so none may be left
    // behind.
    if (clipping) {
        Check(SDL_RenderSetClipRect(renderer, nullptr), "SDL_RenderSetClipRect");
    }
}

float SceneRenderer::Begin(Scene& scene, int& outputWidth, int& outputHeight) {
    outputWidth = 0;
    outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    const float height = static_cast<float>(outputHeight);
    bounds = {0.0f, 0.0f, static_cast<float>(outputWidth), height};
    // The bounds and the target have to be ready before Collect, which uses both to judge clips
    // and coverage.
    FindTarget();
    Collect(scene, height);
    return height;
}

void SceneRenderer::Render(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    const float height = Begin(scene, outputWidth, outputHeight);
    quads = 0;
    filledHere = 0;
    hidden = 0;
    drewAreas = false;
    DrawAll(height, nullptr);
    Finish(outputWidth, outputHeight);
}

void SceneRenderer::Finish(int width, int height) {
    // Swapping keeps the storage of both lists in use from frame to frame; Collect empties the
    // older one before filling it again.
    frame.swap(lastFrame);
    lastWidth = width;
    lastHeight = height;
    lastValid = true;
    cache.EndFrame();
    turned.EndFrame();
}

bool SceneRenderer::RenderChanges(Scene& scene) {
    int outputWidth = 0;
    int outputHeight = 0;
    const float height = Begin(scene, outputWidth, outputHeight);
    const bool sameSize = lastValid && outputWidth == lastWidth && outputHeight == lastHeight;
    std::size_t first = 0; // the first quad that differs from the last frame's
    if (sameSize) {
        // Finds the length of the unchanged beginning, so that CollectDamage need not compare
        // those quads again. After a change of size it stays 0 and everything is redrawn.
        while (first < frame.size() && first < lastFrame.size() && frame[first].SameAs(lastFrame[first])) {
            ++first;
        }
        // Both lists end at the same place without a difference, so nothing is drawn and false
        // tells the caller that the picture stands. A list that merely grew or shrank does not
        // pass this test.
        if (first == frame.size() && first == lastFrame.size()) {
            frame.swap(lastFrame);
            cache.EndFrame();
            return false;
        }
    }
    quads = 0;
    filledHere = 0;
    hidden = 0;
    drewAreas = keepsPicture && sameSize && CollectDamage(first, outputWidth, outputHeight);
    if (drewAreas) {
        // Each area is a full pass over the list with its own clear, so the quad counters add up
        // over all the areas.
        for (const PixelRect& area : damage.Rectangles()) {
            DrawAll(height, &area);
        }
    } else {
        DrawAll(height, nullptr);
    }
    Finish(outputWidth, outputHeight);
    return true;
}

bool SceneRenderer::CollectDamage(std::size_t first, int width, int height) {
    damage.Clear();
    // A quad that changed (or moved in the drawing order) changes pixels where it was and where it
    // is; everywhere else every pixel is drawn by the same quads in the same order as before.
    for (std::size_t i = first; i < std::max(frame.size(), lastFrame.size()); ++i) {
        const bool inNew = i < frame.size();
        const bool inOld = i < lastFrame.size();
        // Quads are matched by position. One inserted near the front shifts all that follow, so
        // each of those counts as changed unless it equals the quad that held its place before.
        if (inNew && inOld && frame[i].SameAs(lastFrame[i])) {
            continue;
        }
        if (inNew) {
            damage.Add(frame[i].Reach);
        }
        // The old reach is needed as well: a quad that moved or vanished leaves pixels behind that
        // have to be drawn again without it.
        if (inOld) {
            damage.Add(lastFrame[i].Reach);
        }
    }
    // A quad that a clip would sample anew is drawn whole wherever it is drawn again: the areas
    // grow to hold it, until none cuts one.
    for (bool grown = !damage.Empty(); grown;) {
        grown = false;
        for (const FrameQuad& entry : frame) {
            // An area that has grown may now cut a quad already passed in this round, so the list
            // is walked again until a full round adds nothing.
            if (!entry.ClipExact && damage.Cuts(entry.Reach)) {
                damage.Add(entry.Reach);
                grown = true;
            }
        }
    }
    // False makes RenderChanges draw the whole frame instead of areas.
    return damage.FitTo(width, height, WHOLE_FRAME_SHARE);
}

SceneRenderer::~SceneRenderer() = default;

} // namespace Engine
