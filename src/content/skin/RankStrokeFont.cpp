/*
 * Draws the digits and the letters A, J, Q and K as strokes along skeleton lines. GlyphOf supplies
 * each character's width and lines in a unit box, Add scales them to the cap height and strokes
 * them into a path, and Measure adds up the same widths and gaps, so both agree on the layout.
 * Other characters are skipped by both.
 */
#include "content/skin/RankStrokeFont.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Content {

namespace {

constexpr float GAP = 0.10f; // between two characters, a share of the capital height
constexpr float DEG = std::numbers::pi_v<float> / 180.0f;

using Line = std::vector<Point>;

// Skeleton lines are drawn in a unit box (x right, y down) that the stroke's centre line fills.
Line Arc(float cx, float cy, float rx, float ry, float fromDegrees, float toDegrees) {
    Line line;
    // On a full circle this is 7.5 degrees a step, far below the turn at which AddStroke would cut
    // the line.
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        const float a = (fromDegrees + (toDegrees - fromDegrees) * static_cast<float>(i) / n) * DEG;
        line.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return line;
}

Line Join(Line a, const Line& b) {
    // The end of `a` and the start of `b` become neighbours, so a straight piece links them.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Line Turned(Line line) {
    for (Point& p : line) {
        p = {1.0f - p.X, 1.0f - p.Y};
    }
    return line;
}

// Empty Lines mark a character that cannot be drawn.
struct Glyph {
    float Width; // ink width as a share of the capital height
    std::vector<Line> Lines;
};

Glyph Six() {
    return {0.64f, {Arc(0.5f, 0.69f, 0.5f, 0.31f, 0, 360), Arc(0.62f, 0.64f, 0.62f, 0.64f, 180, 290)}};
}

Glyph GlyphOf(char c) {
    switch (c) {
    case 'A':
        return {0.80f, {{{0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f}}, {{0.2f, 0.66f}, {0.8f, 0.66f}}}};
    case '1':
        return {0.40f, {{{0.0f, 0.22f}, {0.75f, 0.0f}, {0.75f, 1.0f}}}};
    case '2':
        // 385 rather than 25 degrees keeps the sweep clockwise over the top; 25 would run back
        // through the bottom.
        return {0.64f, {Join(Arc(0.5f, 0.27f, 0.5f, 0.27f, 190, 385), {{0.0f, 1.0f}, {1.0f, 1.0f}})}};
    case '3':
        // The upper bowl ends at (0.48, 0.49) and the lower starts at (0.48, 0.47), so they meet
        // in the middle.
        return {
            0.62f,
            {Join(Arc(0.48f, 0.245f, 0.44f, 0.245f, 200, 450), Arc(0.48f, 0.735f, 0.52f, 0.265f, -90, 165))}};
    case '4':
        return {0.68f, {{{0.76f, 1.0f}, {0.76f, 0.0f}, {0.0f, 0.7f}, {1.0f, 0.7f}}}};
    case '5':
        return {
            0.64f,
            {Join({{0.92f, 0.0f}, {0.10f, 0.0f}, {0.04f, 0.46f}}, Arc(0.5f, 0.68f, 0.5f, 0.32f, -135, 155))}};
    case '6':
        return Six();
    case '7':
        return {0.62f, {{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.38f, 1.0f}}}};
    case '8':
        return {0.64f, {Arc(0.5f, 0.235f, 0.42f, 0.235f, 0, 360), Arc(0.5f, 0.72f, 0.5f, 0.28f, 0, 360)}};
    case '9': {
        // A six given a half turn, line by line.
        Glyph g = Six();
        for (Line& l : g.Lines) {
            l = Turned(l);
        }
        return g;
    }
    case '0':
        return {0.64f, {Arc(0.5f, 0.5f, 0.5f, 0.5f, 0, 360)}};
    case 'J':
        return {
            0.56f,
            {Join({{0.30f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.66f}}, Arc(0.52f, 0.66f, 0.48f, 0.34f, 0, 165))}};
    case 'Q':
        // The tail ends at 1.08, so this glyph reaches a little below the box.
        return {0.80f, {Arc(0.5f, 0.5f, 0.5f, 0.5f, 0, 360), {{0.62f, 0.72f}, {1.0f, 1.08f}}}};
    case 'K':
        return {
            0.72f,
            {{{0.0f, 0.0f}, {0.0f, 1.0f}}, {{1.0f, 0.0f}, {0.0f, 0.64f}}, {{0.32f, 0.43f}, {1.0f, 1.0f}}}};
    default:
        return {0.0f, {}};
    }
}

} // namespace

float RankStrokeFont::Measure(std::string_view text, float capHeight) {
    float width = 0.0f;
    int count = 0;
    for (char c : text) {
        const Glyph g = GlyphOf(c);
        if (g.Lines.empty()) {
            continue;
        }
        // The gap is added only before the second and later drawn characters: "10" gives 0.40 +
        // 0.10 + 0.64 = 1.14 cap heights.
        width += g.Width + (count++ > 0 ? GAP : 0.0f);
    }
    return width * capHeight;
}

// `origin` is the top left corner of the first character's box, in the path's own coordinates.
void RankStrokeFont::Add(Path& path, std::string_view text, Point origin, float capHeight) {
    const float stroke = WEIGHT * capHeight;
    const float half = stroke * 0.5f;
    float x = origin.X;
    for (char c : text) {
        const Glyph g = GlyphOf(c);
        if (g.Lines.empty()) {
            continue;
        }
        const float inkWidth = g.Width * capHeight;
        // The stroke sticks out by half its width on each side, so the skeleton is shrunk by one
        // stroke and shifted by half to keep the ink inside the box.
        const float spanX = inkWidth - stroke, spanY = capHeight - stroke;
        for (const Line& skeleton : g.Lines) {
            Line placed;
            placed.reserve(skeleton.size());
            for (const Point& p : skeleton) {
                placed.push_back({x + half + p.X * spanX, origin.Y + half + p.Y * spanY});
            }
            path.AddStroke(placed, stroke);
        }
        x += inkWidth + GAP * capHeight;
    }
}

} // namespace Content
