#pragma once

#include <cstddef>
#include <vector>

#include <SDL.h>

#include "engine/math/Rect.h"
#include "engine/render/Picture.h"
#include "engine/render/QuadSplitter.h"
#include "engine/render/RectangleCopy.h"
#include "engine/render/ScreenQuad.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Scene;

// Draws a scene's canvases into an SDL renderer (a window's or an off-screen surface's). A quad
// that is a rectangle on screen (upright or turned, scaled, mirrored, tinted) is a rectangle
// copy, or a filled rectangle when solid and upright; other quads (perspective, solid and turned)
// go through SDL_RenderGeometry in pieces the software rasteriser can take, consecutive ones with
// the same texture in one call. World y grows upwards; SDL's grows downwards: flipped here.
class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);

    // Clears to Background and draws everything; the caller presents.
    void Render(Scene& scene);

    Color Background{0.0f, 0.0f, 0.0f, 1.0f};
    std::size_t QuadsDrawn() const { return quads; }
    const TextureCache& Textures() const { return cache; }

private:
    // Copies bigger than this many outputs (texels larger than the screen) go as pieces instead:
    // the software renderer scales a copy through a surface of the target's size.
    static constexpr float MAXIMUM_COPY_OUTPUTS = 4.0f;

    void Flush();
    void Draw(const GraphicQuad& quad, float height);
    void Fill(const Rect& area, SDL_Color color);
    void DrawCopy(const RectangleCopy& copy, SDL_Texture* texture, const Picture& picture, SDL_Color color);
    void DrawPieces(const ScreenQuad& quad, SDL_Texture* texture, int textureWidth, int textureHeight,
                    SDL_Color color);

    SDL_Renderer* renderer;
    TextureCache cache;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<GraphicQuad> itemQuads;
    std::vector<ScreenQuad> pieces;
    QuadSplitter splitter;
    Rect bounds;
    SDL_Texture* batchTexture = nullptr;
    std::size_t quads = 0;
    bool software = false;
};

} // namespace Engine
