#include "engine/render/RectangleCopy.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr double PI = 3.14159265358979323846;
// How far a corner may lie from the rectangle drawn in the quad's place, in pixels.
constexpr double CORNER_TOLERANCE = 0.05;
// Texture coordinates this close to a texel edge, in texels, count as on it.
constexpr double TEXEL_TOLERANCE = 1e-3;

bool WholeTexel(float coordinate, int size, int& texel) {
    const double t = static_cast<double>(coordinate) * size;
    const double nearest = std::round(t);
    if (!(std::abs(t - nearest) <= TEXEL_TOLERANCE) || nearest < 0.0 || nearest > size) {
        return false;
    }
    texel = static_cast<int>(nearest);
    return true;
}

} // namespace

bool RectangleCopy::FromQuad(const ScreenQuad& quad, int textureWidth, int textureHeight,
                             RectangleCopy& out) {
    if (textureWidth <= 0 || textureHeight <= 0) {
        return false;
    }
    const Vector2* p = quad.Points;
    const Vector2* uv = quad.Uv;
    // The picture's top edge runs from corner 1 to corner 2, its left edge from corner 1 to corner 0.
    const double topX = static_cast<double>(p[2].X) - p[1].X;
    const double topY = static_cast<double>(p[2].Y) - p[1].Y;
    const double leftX = static_cast<double>(p[0].X) - p[1].X;
    const double leftY = static_cast<double>(p[0].Y) - p[1].Y;
    const double top = std::hypot(topX, topY);
    const double left = std::hypot(leftX, leftY);
    if (!(top > 1e-3) || !(left > 1e-3) || !std::isfinite(top) || !std::isfinite(left)) {
        return false;
    }
    const double gapX = static_cast<double>(p[0].X) + p[2].X - p[1].X - p[3].X;
    const double gapY = static_cast<double>(p[0].Y) + p[2].Y - p[1].Y - p[3].Y;
    if (!(std::hypot(gapX, gapY) <= CORNER_TOLERANCE) ||
        !(std::abs(topX * leftX + topY * leftY) <= CORNER_TOLERANCE * top)) {
        return false; // not a parallelogram, or one without right angles
    }
    // The first texture coordinate may change only along the top edge, the second only down the left.
    if (uv[1].Y != uv[2].Y || uv[0].Y != uv[3].Y || uv[1].X != uv[0].X || uv[2].X != uv[3].X) {
        return false;
    }
    int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    if (!WholeTexel(uv[1].X, textureWidth, u0) || !WholeTexel(uv[2].X, textureWidth, u1) ||
        !WholeTexel(uv[1].Y, textureHeight, v0) || !WholeTexel(uv[0].Y, textureHeight, v1) || u0 == u1 ||
        v0 == v1) {
        return false;
    }
    RectangleCopy r;
    r.SourceX = std::min(u0, u1);
    r.SourceY = std::min(v0, v1);
    r.SourceWidth = std::abs(u1 - u0);
    r.SourceHeight = std::abs(v1 - v0);
    r.pixelsX = top / r.SourceWidth;
    r.pixelsY = left / r.SourceHeight;
    r.centreX = (static_cast<double>(p[0].X) + p[1].X + p[2].X + p[3].X) * 0.25;
    r.centreY = (static_cast<double>(p[0].Y) + p[1].Y + p[2].Y + p[3].Y) * 0.25;

    // Screen directions in which the texel columns and rows count up.
    const double signU = u1 > u0 ? 1.0 : -1.0;
    const double signV = v1 > v0 ? 1.0 : -1.0;
    const double columnX = topX / top * signU;
    const double columnY = topY / top * signU;
    const double rowX = leftX / left * signV;
    const double rowY = leftY / left * signV;
    // Turned clockwise by `angle`, an unflipped copy counts rows up along (-sin, cos): rows the
    // other way round need a vertical flip, or a horizontal one half a turn further.
    double angle = std::atan2(columnY, columnX) * 180.0 / PI;
    bool flipV = rowX * -columnY + rowY * columnX < 0.0;
    bool flipH = false;
    if (flipV) {
        double other = angle > 0.0 ? angle - 180.0 : angle + 180.0;
        if (std::abs(other) < std::abs(angle)) {
            angle = other;
            flipV = false;
            flipH = true;
        }
    }
    // Quarter turns exactly when that moves no corner noticeably: the renderers copy those faster
    // and without resampling.
    const double quarter = std::round(angle / 90.0) * 90.0;
    if (std::abs(angle - quarter) * PI / 180.0 * std::max(top, left) <= CORNER_TOLERANCE) {
        angle = quarter;
    }
    if (angle <= -180.0) {
        angle += 360.0;
    }
    r.Angle = angle == 0.0 ? 0.0 : angle; // no negative zero
    r.FlipHorizontal = flipH;
    r.FlipVertical = flipV;
    // The axes exactly as the renderer will draw them.
    const double radians = r.Angle * PI / 180.0;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double h = flipH ? -1.0 : 1.0;
    const double v = flipV ? -1.0 : 1.0;
    r.axisXx = c * h;
    r.axisXy = s * h;
    r.axisYx = -s * v;
    r.axisYy = c * v;
    r.PlaceTarget();
    out = r;
    return true;
}

void RectangleCopy::PlaceTarget() {
    const double width = SourceWidth * pixelsX;
    const double height = SourceHeight * pixelsY;
    Target = {static_cast<float>(centreX - width * 0.5), static_cast<float>(centreY - height * 0.5),
              static_cast<float>(width), static_cast<float>(height)};
}

Rect RectangleCopy::Extent() const {
    const double halfW = SourceWidth * pixelsX * 0.5;
    const double halfH = SourceHeight * pixelsY * 0.5;
    const double reachX = std::abs(axisXx) * halfW + std::abs(axisYx) * halfH;
    const double reachY = std::abs(axisXy) * halfW + std::abs(axisYy) * halfH;
    return {static_cast<float>(centreX - reachX), static_cast<float>(centreY - reachY),
            static_cast<float>(2.0 * reachX), static_cast<float>(2.0 * reachY)};
}

bool RectangleCopy::ClipTo(const Rect& bounds) {
    const Rect e = Extent();
    constexpr float SLACK = 0.5f;
    if (e.XMin() >= bounds.XMin() - SLACK && e.YMin() >= bounds.YMin() - SLACK &&
        e.XMax() <= bounds.XMax() + SLACK && e.YMax() <= bounds.YMax() + SLACK) {
        return true;
    }
    const double x0 = std::max(e.XMin(), bounds.XMin());
    const double x1 = std::min(e.XMax(), bounds.XMax());
    const double y0 = std::max(e.YMin(), bounds.YMin());
    const double y1 = std::min(e.YMax(), bounds.YMax());
    if (!(x1 > x0) || !(y1 > y0)) {
        return false;
    }
    // The texels under the visible part of the bounding box.
    const double centreU = SourceX + SourceWidth * 0.5;
    const double centreV = SourceY + SourceHeight * 0.5;
    double uMin = HUGE_VAL, uMax = -HUGE_VAL, vMin = HUGE_VAL, vMax = -HUGE_VAL;
    for (double x : {x0, x1}) {
        for (double y : {y0, y1}) {
            const double dx = x - centreX;
            const double dy = y - centreY;
            const double u = centreU + (dx * axisXx + dy * axisXy) / pixelsX;
            const double v = centreV + (dx * axisYx + dy * axisYy) / pixelsY;
            uMin = std::min(uMin, u);
            uMax = std::max(uMax, u);
            vMin = std::min(vMin, v);
            vMax = std::max(vMax, v);
        }
    }
    auto clampTexel = [](double t, int low, int high) {
        return static_cast<int>(std::clamp(t, static_cast<double>(low), static_cast<double>(high)));
    };
    const int u0 = clampTexel(std::floor(uMin) - 1.0, SourceX, SourceX + SourceWidth);
    const int u1 = clampTexel(std::ceil(uMax) + 1.0, SourceX, SourceX + SourceWidth);
    const int v0 = clampTexel(std::floor(vMin) - 1.0, SourceY, SourceY + SourceHeight);
    const int v1 = clampTexel(std::ceil(vMax) + 1.0, SourceY, SourceY + SourceHeight);
    if (u1 <= u0 || v1 <= v0) {
        return false;
    }
    const double du = (u0 + u1) * 0.5 - centreU;
    const double dv = (v0 + v1) * 0.5 - centreV;
    centreX += axisXx * du * pixelsX + axisYx * dv * pixelsY;
    centreY += axisXy * du * pixelsX + axisYy * dv * pixelsY;
    SourceX = u0;
    SourceY = v0;
    SourceWidth = u1 - u0;
    SourceHeight = v1 - v0;
    PlaceTarget();
    return true;
}

} // namespace Engine
