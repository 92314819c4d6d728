#pragma once

#include <vector>

namespace Content {

struct Point {
    float X = 0.0f;
    float Y = 0.0f;
};

// A rectangle in picture pixels, y down (unlike the interface's rectangles).
struct PixelRect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    float Right() const { return X + Width; }
    float Bottom() const { return Y + Height; }
    Point Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    PixelRect Inset(float d) const { return {X + d, Y + d, Width - 2 * d, Height - 2 * d}; }
};

// x' = A x + C y + E, y' = B x + D y + F.
struct Affine {
    float A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

    Point Apply(Point p) const { return {A * p.X + C * p.Y + E, B * p.X + D * p.Y + F}; }
    // This transform applied after `inner`.
    Affine Then(const Affine& outer) const;

    static Affine Translate(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Maps the unit box [-0.5, 0.5]^2 onto `box` (its centre and size), turned half a turn if asked.
    static Affine UnitBox(const PixelRect& box, bool upsideDown = false);
    static Affine Rotate180About(Point centre) { return {-1, 0, 0, -1, 2 * centre.X, 2 * centre.Y}; }
    // Turns by `radians` about `centre`; positive turns clockwise on screen (y down).
    static Affine RotateAbout(Point centre, float radians);
};

// Closed contours of straight segments. Curves are flattened when added, after the path's
// transform, so that their precision follows the pixel size they are drawn at.
// Every contour is turned the same way when closed (holes the other way), so overlapping
// contours of one path fill as their union under the non-zero rule.
class Path {
public:
    Path() = default;
    explicit Path(const Affine& transform) : transform(transform) {}

    Path& MoveTo(Point p);
    Path& LineTo(Point p);
    Path& QuadTo(Point control, Point p);
    Path& CubicTo(Point c1, Point c2, Point p);
    // Closes the current contour; a hole is cut out of the contours around it.
    Path& Close(bool hole = false);

    // Shapes in the path's own coordinates (before its transform).
    Path& AddRect(const PixelRect& r, bool hole = false);
    Path& AddRoundedRect(const PixelRect& r, float radius, bool hole = false);
    Path& AddCircle(Point centre, float radius, bool hole = false);
    Path& AddEllipse(Point centre, float rx, float ry, bool hole = false);
    Path& AddPolygon(const std::vector<Point>& points, bool hole = false);
    // A stroked line of the given width with round ends and joins.
    Path& AddStroke(const std::vector<Point>& points, float width);
    // An arc stroked with round ends; angles in radians, y down (positive turns clockwise on screen).
    Path& AddArcStroke(Point centre, float radius, float startAngle, float endAngle, float width);

    // Adds the closed contours of another path as they are, in pixels.
    Path& Append(const Path& other);

    const std::vector<std::vector<Point>>& Contours() const { return contours; }
    bool Empty() const { return contours.empty() && current.empty(); }
    const Affine& Transform() const { return transform; }

private:
    // Scale of the transform, to size flattening steps and circles in pixels.
    float PixelScale() const;
    // The number of segments that keeps a curve of this pixel length smooth.
    static int SegmentsFor(float pixelLength);
    void AddPixelPoint(Point p);
    // One outline around line[first..last], a run without sharp corners.
    void AddStrokeRun(const std::vector<Point>& line, std::size_t first, std::size_t last, float halfWidth);

    Affine transform;
    std::vector<std::vector<Point>> contours; // in pixels
    std::vector<Point> current;               // in pixels
    Point last;                               // in the path's own coordinates
};

} // namespace Content
