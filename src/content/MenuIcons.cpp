/*
 * Draws the icons as filled paths whose coordinates are fractions of a square, so one set of
 * numbers serves every size. Each icon that takes a box first calls SquareIn, then places its
 * shapes with Square::At or multiples of Side; Star works from a centre and radius instead. Y
 * grows downwards, and later fills cover earlier ones, so the order of the fills is part of each
 * drawing.
 */
#include "content/MenuIcons.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Content {

namespace {

struct Square {
    float X, Y, Side;
    // 0 to 1 spans the square; values beyond that give points outside it, as with the card fan's
    // pivot at v = 1.1.
    Point At(float u, float v) const { return {X + u * Side, Y + v * Side}; }
};

// Half of the spare length goes on each side: a 200 x 100 box at 0, 0 gives a square of side 100
// at X 50, Y 0.
Square SquareIn(const PixelRect& box) {
    const float side = std::min(box.Width, box.Height);
    return {box.X + (box.Width - side) * 0.5f, box.Y + (box.Height - side) * 0.5f, side};
}

constexpr float DEGREES = std::numbers::pi_v<float> / 180.0f;

} // namespace

void MenuIcons::Star(Painter& painter, Point centre, float radius, Engine::Color color) {
    std::vector<Point> points;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips, odd ones inner corners at 0.45 of the radius. Point 0 lies at -90
        // degrees, straight up, and point 1 at -54.
        const float r = i % 2 == 0 ? radius : radius * 0.45f;
        const float angle = (-90.0f + 36.0f * static_cast<float>(i)) * DEGREES;
        points.push_back({centre.X + r * std::cos(angle), centre.Y + r * std::sin(angle)});
    }
    Path path;
    path.AddPolygon(points);
    painter.Fill(path, color);
}

void MenuIcons::Collection(Painter& painter, const PixelRect& box, Engine::Color card, Engine::Color edge,
                           Engine::Color star) {
    const Square s = SquareIn(box);
    const float width = 0.44f * s.Side;
    const float height = 0.64f * s.Side;
    const float radius = 0.06f * s.Side;
    // The cards turn about a point below the square, so they spread at the top like a hand of
    // cards.
    const Point pivot = s.At(0.5f, 1.1f);
    const PixelRect upright{s.X + (s.Side - width) * 0.5f, s.Y + 0.12f * s.Side, width, height};
    // Held to at least one pixel, which takes over once the side is below about 29.
    const float border = std::max(1.0f, 0.035f * s.Side);
    // Outer cards first, the front card last.
    for (float angle : {-20.0f, 20.0f, 0.0f}) {
        Path outline(Affine::RotateAbout(pivot, angle * DEGREES));
        // A negative inset grows the rectangle, and the radius grows by the same amount, so the
        // border stays even round the corners.
        outline.AddRoundedRect(upright.Inset(-border), radius + border);
        painter.Fill(outline, edge);
        Path face(Affine::RotateAbout(pivot, angle * DEGREES));
        face.AddRoundedRect(upright, radius);
        painter.Fill(face, card);
    }
    Star(painter, upright.Center(), 0.16f * s.Side, star);
}

void MenuIcons::Speaker(Painter& painter, const PixelRect& box, Engine::Color color, int waves) {
    const Square s = SquareIn(box);
    Path body;
    body.AddPolygon({s.At(0.12f, 0.38f), s.At(0.30f, 0.38f), s.At(0.52f, 0.18f), s.At(0.52f, 0.82f),
                     s.At(0.30f, 0.62f), s.At(0.12f, 0.62f)});
    painter.Fill(body, color);
    Path sound;
    const Point centre = s.At(0.52f, 0.5f);
    const float stroke = 0.07f * s.Side;
    // Zero or less draws the cross. The arcs add up, so 2 draws both and a higher number looks the
    // same as 2.
    if (waves <= 0) {
        sound.AddStroke({s.At(0.64f, 0.38f), s.At(0.88f, 0.62f)}, stroke);
        sound.AddStroke({s.At(0.88f, 0.38f), s.At(0.64f, 0.62f)}, stroke);
    }
    if (waves >= 1) {
        sound.AddArcStroke(centre, 0.17f * s.Side, -40.0f * DEGREES, 40.0f * DEGREES, stroke);
    }
    if (waves >= 2) {
        sound.AddArcStroke(centre, 0.32f * s.Side, -45.0f * DEGREES, 45.0f * DEGREES, stroke);
    }
    painter.Fill(sound, color);
}

void MenuIcons::Bulb(Painter& painter, const PixelRect& box, Engine::Color glass, Engine::Color base) {
    const Square s = SquareIn(box);
    painter.FillCircle(s.At(0.5f, 0.38f), 0.25f * s.Side, glass);
    Path neck;
    // The neck starts at 0.50, inside the circle, which reaches down to 0.63, so the two join
    // without a gap.
    neck.AddPolygon({s.At(0.36f, 0.50f), s.At(0.64f, 0.50f), s.At(0.60f, 0.68f), s.At(0.40f, 0.68f)});
    painter.Fill(neck, glass);
    Path screw;
    const float stroke = 0.06f * s.Side;
    screw.AddStroke({s.At(0.39f, 0.74f), s.At(0.61f, 0.74f)}, stroke);
    screw.AddStroke({s.At(0.42f, 0.84f), s.At(0.58f, 0.84f)}, stroke);
    painter.Fill(screw, base);
}

void MenuIcons::Lock(Painter& painter, const PixelRect& box, Engine::Color body, Engine::Color shackle) {
    const Square s = SquareIn(box);
    Path hoop;
    const float stroke = 0.09f * s.Side;
    const Point centre = s.At(0.5f, 0.40f);
    const float radius = 0.17f * s.Side;
    // With y downwards, 180 to 360 degrees is the upper half. It ends at 0.5 minus and plus the
    // radius, 0.33 and 0.67, where the two legs carry on.
    hoop.AddArcStroke(centre, radius, 180.0f * DEGREES, 360.0f * DEGREES, stroke);
    hoop.AddStroke({s.At(0.33f, 0.40f), s.At(0.33f, 0.52f)}, stroke);
    hoop.AddStroke({s.At(0.67f, 0.40f), s.At(0.67f, 0.52f)}, stroke);
    painter.Fill(hoop, shackle);
    Path lockCase;
    const PixelRect caseRect{s.X + 0.22f * s.Side, s.Y + 0.48f * s.Side, 0.56f * s.Side, 0.40f * s.Side};
    // Filled after the hoop to cover the ends of its legs, which reach 0.52 while the case starts
    // at 0.48.
    lockCase.AddRoundedRect(caseRect, 0.07f * s.Side);
    painter.Fill(lockCase, body);
    Path keyhole;
    keyhole.AddCircle(s.At(0.5f, 0.63f), 0.055f * s.Side);
    // In the same path as the circle and filled once, so the translucent black is not laid twice
    // where they overlap.
    keyhole.AddRect({s.X + 0.475f * s.Side, s.Y + 0.63f * s.Side, 0.05f * s.Side, 0.13f * s.Side});
    painter.Fill(keyhole, {0.0f, 0.0f, 0.0f, 0.55f});
}

void MenuIcons::Check(Painter& painter, const PixelRect& box, Engine::Color color) {
    const Square s = SquareIn(box);
    Path path;
    // One stroke through three points: a short arm down to the corner, then the long arm up to the
    // right.
    path.AddStroke({s.At(0.20f, 0.52f), s.At(0.42f, 0.74f), s.At(0.80f, 0.28f)}, 0.13f * s.Side);
    painter.Fill(path, color);
}

void MenuIcons::Cross(Painter& painter, const PixelRect& box, Engine::Color color) {
    const Square s = SquareIn(box);
    Path path;
    const float stroke = 0.10f * s.Side;
    path.AddStroke({s.At(0.27f, 0.27f), s.At(0.73f, 0.73f)}, stroke);
    path.AddStroke({s.At(0.73f, 0.27f), s.At(0.27f, 0.73f)}, stroke);
    painter.Fill(path, color);
}

} // namespace Content
