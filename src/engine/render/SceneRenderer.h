#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/math/Rect.h"
#include "engine/render/Coverage.h"
#include "engine/render/DamageRegions.h"
#include "engine/render/Picture.h"
#include "engine/render/PixelSpans.h"
#include "engine/render/QuadSplitter.h"
#include "engine/render/RectangleCopy.h"
#include "engine/render/ScreenQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TriangleCopy.h"
#include "engine/render/TurnedCopy.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Scene;

// Draws a scene's canvases into an SDL renderer (a window's or an off-screen surface's). A quad
// that is a rectangle on screen (upright or turned, scaled, mirrored, tinted) is a rectangle
// copy, or a filled rectangle when solid and upright; other quads (perspective, solid and turned)
// go through SDL_RenderGeometry in pieces the software rasteriser can take, consecutive ones with
// the same texture in one call. World y grows upwards; SDL's grows downwards: flipped here.
//
// On SDL's software renderer, with an output picture it can reach, solid upright rectangles,
// unscaled upright copies (PixelSpans), turned copies (TurnedCopy) and the textured triangles of
// other quads (TriangleCopy) are filled here with SDL's own arithmetic, faster; the rest still
// goes to SDL, in order. There, what later quads surely cover with opaque pixels (the felt under
// the cards, a card under the next) is not drawn: a quad wholly covered is passed over, and one
// drawn here is drawn only in the parts left showing.
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to Background and draws everything; the caller presents.
    void Render(Scene& scene);
    // Draws the frame when it differs from the last one drawn; false (nothing drawn, nothing new
    // to present) when it does not. On SDL's software renderer the target keeps what was drawn:
    // only the places where quads changed (where they were and where they are) are drawn again,
    // each with everything that shows there, in order.
    bool RenderChanges(Scene& scene);
    // The places the last frame drawn changed: the areas RenderChanges drew again, or nullptr when
    // it drew the whole frame (as Render does).
    const std::vector<PixelRect>* ChangedAreas() const { return drewAreas ? &damage.Rectangles() : nullptr; }
    // The next RenderChanges draws the frame even when it looks unchanged (the window was exposed).
    void Invalidate() { lastValid = false; }
    // The target keeps what was drawn between frames on a GPU too (a browser's canvas that
    // preserves its picture): RenderChanges then draws only the changed places, as on the software
    // renderer.
    void TargetKeepsPicture() { keepsPicture = true; }

    // Whether the rectangles PixelSpans can fill are filled here (on the software renderer) or by
    // SDL; both give the same picture.
    void SetOwnSpans(bool on) { ownSpans = on; }

    Color Background{0.0f, 0.0f, 0.0f, 1.0f};
    std::size_t QuadsDrawn() const { return quads; }
    // Of those, the ones filled here rather than by SDL.
    std::size_t QuadsFilledHere() const { return filledHere; }
    // Quads passed over in the last frame drawn: later ones covered every pixel they reach.
    std::size_t QuadsHidden() const { return hidden; }
    const TextureCache& Textures() const { return cache; }

private:
    // Copies bigger than this many outputs (texels larger than the screen) go as pieces instead:
    // the software renderer scales a copy through a surface of the target's size.
    static constexpr float MAXIMUM_COPY_OUTPUTS = 4.0f;

    // One quad of a frame as drawn, with what decides its pixels.
    struct FrameQuad {
        GraphicQuad Quad;
        std::uint64_t PictureId = 0;
        std::uint64_t PictureVersion = 0;
        PixelRect Clip;
        bool Clipped = false;
        // The pixels it may change (empty when it shows nothing); kept for the software renderer.
        PixelRect Reach;
        // Drawn clipped, it gives the same pixels as drawn whole: a solid upright rectangle or an
        // unscaled upright copy, on screen (the software renderer samples a scaled copy anew
        // when clipped).
        bool ClipExact = false;
        // The pixels it surely covers with opaque ones (empty when none), when drawing here.
        PixelRect Covered;
        bool SameAs(const FrameQuad& other) const;
    };

    // Beyond this share of the screen, the frame is drawn whole.
    static constexpr float WHOLE_FRAME_SHARE = 0.6f;

    // The output's size, the drawing bounds and this frame's quads; the output height.
    float Begin(Scene& scene, int& outputWidth, int& outputHeight);
    void Collect(Scene& scene, float height);
    // Draws every quad, clipped to `area` (cleared first) or on a cleared target.
    void DrawAll(float height, const PixelRect* area);
    void Finish(int width, int height);
    // The places where quads from `first` on changed, into `damage`; false when they cover too
    // much of the screen to be worth drawing apart.
    bool CollectDamage(std::size_t first, int width, int height);
    // The pixels a shown quad may change: its box on screen with a margin for rounding and
    // filtering, within its clip.
    static PixelRect ReachOf(const FrameQuad& entry, const ScreenQuad& onScreen);
    // The pixels a quad surely covers with opaque ones, when it is drawn into the output here.
    PixelRect CoveredBy(const FrameQuad& entry, const ScreenQuad& onScreen);
    // Fills the background where no quad covers it, inside `area` (the whole output when null);
    // false when SDL must clear.
    bool ClearHere(const PixelRect* area);
    // The output picture of a software renderer, when it can be drawn into here.
    bool FindTarget();
    // Before drawing here: what was handed to SDL so far is drawn first.
    void BeforeOwnDraw();
    // SDL's result of a draw call: the first failure is logged, once.
    void Check(int result, const char* call);
    bool IsClipExact(const GraphicQuad& quad, const ScreenQuad& onScreen) const;
    void Flush();
    void Draw(const GraphicQuad& quad, float height);
    void Fill(const Rect& area, SDL_Color color);
    void DrawCopy(const RectangleCopy& copy, SDL_Texture* texture, const Picture& picture, SDL_Color color);
    void DrawPieces(const ScreenQuad& quad, SDL_Texture* texture, int textureWidth, int textureHeight,
                    SDL_Color color);
    // Draws a textured piece here as SDL's triangles would; false when SDL must draw it.
    bool DrawPieceHere(const ScreenQuad& piece, const TriangleCopy::Texels& texels, PixelSpans::Tint tint);

    SDL_Renderer* renderer;
    TextureCache cache;
    TurnedCopy turned;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<GraphicQuad> itemQuads;
    std::vector<ScreenQuad> pieces;
    QuadSplitter splitter;
    Rect bounds;
    SDL_Texture* batchTexture = nullptr;
    std::vector<FrameQuad> frame;
    std::vector<FrameQuad> lastFrame;
    int lastWidth = 0;
    int lastHeight = 0;
    bool lastValid = false;
    DamageRegions damage;
    bool drewAreas = false; // the last frame drew only damage's rectangles
    std::size_t quads = 0;
    std::size_t filledHere = 0;
    std::size_t hidden = 0;
    // What later quads cover, and the parts of the quad being drawn that show (each within the
    // active clip; the active clip alone when nothing covers the quad).
    Coverage coverage;
    std::vector<PixelRect> visible;
    // Turned copies and triangles start over for each part: past this many, they take the box of
    // the parts instead (FewParts).
    static constexpr std::size_t MOST_TURNED_PARTS = 8;
    std::vector<PixelRect> fewParts;
    const std::vector<PixelRect>& FewParts();
    // Texels left for measuring pictures' opaque insides this frame: a few new pictures a frame.
    static constexpr long long MEASURED_TEXELS_PER_FRAME = 1 << 20;
    long long measureBudget = 0;
    bool software = false;
    bool keepsPicture = false;
    bool ownSpans = true;
    // This frame's output picture (when `direct`), what SDL may still have to draw into it, and
    // the clip in force (the whole output when none).
    PixelTarget target;
    SDL_PixelFormat* targetFormat = nullptr;
    bool direct = false;
    bool triangles = false;
    bool handedToSdl = false;
    PixelRect activeClip;
    bool failureLogged = false;
};

} // namespace Engine
