#pragma once

#include "content/skin/Path.h"
#include "engine/render/Picture.h"

#include <functional>
#include <vector>

namespace Content {

// Paints anti-aliased vector shapes and pictures onto a picture, blending over what is there.
// Coverage is exact across each pixel horizontally and sampled on 16 lines vertically, with the
// non-zero rule, so overlapping contours of one path fill as their union without seams.
class Painter {
public:
    // The colour of a gradient or pattern at a pixel centre.
    using Shader = std::function<Engine::Color(float x, float y)>;

    explicit Painter(Engine::Picture& target);

    void Fill(const Path& path, Engine::Color color);
    void Fill(const Path& path, const Shader& shader);

    void FillRect(const PixelRect& r, Engine::Color color);
    void FillRoundedRect(const PixelRect& r, float radius, Engine::Color color);
    // An outline centred on the rectangle's edge.
    void StrokeRoundedRect(const PixelRect& r, float radius, float width, Engine::Color color);
    void FillCircle(Point centre, float radius, Engine::Color color);
    void StrokeCircle(Point centre, float radius, float width, Engine::Color color);

    // Draws `source` (the part `from`, in its pixels) scaled into `to`, turned half a turn if asked.
    void DrawPicture(const Engine::Picture& source, const PixelRect& from, const PixelRect& to,
                     bool upsideDown = false);

    // Later painting is limited to this shape (intersected with the current limit).
    void ClipTo(const Path& path);
    void ResetClip();

    // Coverage in [0, 1] of every pixel of a picture this size by `path`, rows top to bottom.
    static std::vector<float> Coverage(const Path& path, int width, int height);

    // Straight-alpha source-over of one colour with extra coverage onto a packed pixel.
    static std::uint32_t Blend(std::uint32_t destination, Engine::Color color, float coverage);

private:
    // Calls `row(y, x0, x1, coverage)` for every row the path touches; coverage[x] for x0 <= x < x1.
    static void Rasterize(const Path& path, int width, int height,
                          const std::function<void(int, int, int, const float*)>& row);

    // DrawPicture without scaling, between whole pixel positions.
    void CopyOver(const Engine::Picture& source, const PixelRect& from, const PixelRect& to);

    Engine::Picture& target;
    std::vector<float> clip; // empty: no limit
};

} // namespace Content
