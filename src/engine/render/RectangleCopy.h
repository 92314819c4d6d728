#pragma once

#include "engine/math/Rect.h"
#include "engine/render/ScreenQuad.h"

namespace Engine {

// A quad that is a rectangle on screen showing whole texels of a texture, described as a
// renderer's rectangle copy takes it: the source texels, an upright target rectangle, then flips
// and a clockwise rotation about the target's centre. Copies avoid the software rasteriser's
// triangle path, whose texture arithmetic overflows on large triangles.
class RectangleCopy {
public:
    // False when the quad is not such a rectangle: sheared, in perspective, degenerate, or with
    // texture coordinates that cut texels or leave the texture.
    static bool FromQuad(const ScreenQuad& quad, int textureWidth, int textureHeight, RectangleCopy& out);

    // Keeps only the texels that can show inside `bounds` (with one texel more on each side for
    // filtering), so that nothing much larger than the output is scaled; false when none can.
    bool ClipTo(const Rect& bounds);

    // The quad's bounding box on screen.
    Rect Extent() const;
    // No rotation and no flips: a plain rectangle copy.
    bool Upright() const { return Angle == 0.0 && !FlipHorizontal && !FlipVertical; }
    // Rotated by a multiple of 90 degrees: a solid one fills its bounding box.
    bool AxisAligned() const { return Angle == 0.0 || Angle == 90.0 || Angle == 180.0 || Angle == -90.0; }

    int SourceX = 0;
    int SourceY = 0;
    int SourceWidth = 0;
    int SourceHeight = 0;
    Rect Target;
    double Angle = 0.0; // degrees, clockwise on screen, in (-180, 180]
    bool FlipHorizontal = false;
    bool FlipVertical = false;

private:
    void PlaceTarget();

    // Texel space to screen: centre + axisX * (u - centre u) * pixelsX + axisY * (v - centre v) * pixelsY.
    double centreX = 0.0;
    double centreY = 0.0;
    double axisXx = 1.0;
    double axisXy = 0.0;
    double axisYx = 0.0;
    double axisYy = 1.0;
    double pixelsX = 1.0; // screen pixels per texel
    double pixelsY = 1.0;
};

} // namespace Engine
