/*
 * Builds closed pixel contours from lines, curves, shapes and strokes. Every added point goes
 * through the transform into `current`, and Close turns that contour to its proper direction and
 * moves it to `contours`; until then it does not show in Contours(). The ready-made shapes first
 * close whatever is open, then add their points with LineTo and close themselves. Strokes are
 * pieced together from overlapping polygons and circles, relying on the non-zero rule to merge
 * them.
 */
#include "content/skin/Path.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Content {

namespace {

// Shoelace formula. With y down the result is positive for points running clockwise on screen:
// (0,0), (1,0), (1,1), (0,1) gives 1.
float SignedArea(const std::vector<Point>& points) {
    float area = 0.0f;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        area += points[j].X * points[i].Y - points[i].X * points[j].Y;
    }
    return area * 0.5f;
}

float Distance(Point a, Point b) {
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

} // namespace

// This transform acts first and `outer` second, and the order matters: Scale(2,
// 2).Then(Translate(10, 0)) takes x = 1 to 12, the reverse to 22.
Affine Affine::Then(const Affine& outer) const {
    return {outer.A * A + outer.C * B,           outer.B * A + outer.D * B,
            outer.A * C + outer.C * D,           outer.B * C + outer.D * D,
            outer.A * E + outer.C * F + outer.E, outer.B * E + outer.D * F + outer.F};
}

Affine Affine::UnitBox(const PixelRect& box, bool upsideDown) {
    const float sign = upsideDown ? -1.0f : 1.0f;
    const Point c = box.Center();
    return {sign * box.Width, 0, 0, sign * box.Height, c.X, c.Y};
}

Affine Affine::RotateAbout(Point centre, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    // The translation is chosen so that `centre` maps onto itself.
    return {c, s, -s, c, centre.X - c * centre.X + s * centre.Y, centre.Y - s * centre.X - c * centre.Y};
}

float Path::PixelScale() const {
    // The lengths of the transformed unit axes; their geometric mean stands for both, so a scale
    // of 4 by 1 counts as 2. The lower limit keeps a collapsed transform from giving zero.
    const float sx = std::hypot(transform.A, transform.B);
    const float sy = std::hypot(transform.C, transform.D);
    return std::max(std::sqrt(sx * sy), 1e-6f);
}

int Path::SegmentsFor(float pixelLength) {
    // About one segment per 2.5 pixels keeps the error of a flattened curve well under a pixel.
    const float n = std::ceil(pixelLength / 2.5f);
    // 25 pixels give 10 segments. The upper limit is reached at 640 pixels, after which segments
    // grow longer. Infinite or NaN lengths are sorted out before the cast to int.
    return std::isfinite(n) ? static_cast<int>(std::clamp(n, 2.0f, 256.0f)) : 2;
}

void Path::AddPixelPoint(Point p) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y)) {
        return;
    }
    // Drops points that would make an edge of no length. Only the previous point is compared, so
    // an end point equal to the first one stays.
    if (!current.empty() && std::abs(current.back().X - p.X) < 1e-4f &&
        std::abs(current.back().Y - p.Y) < 1e-4f) {
        return;
    }
    current.push_back(p);
}

Path& Path::MoveTo(Point p) {
    if (!current.empty()) {
        Close();
    }
    last = p;
    AddPixelPoint(transform.Apply(p));
    return *this;
}

Path& Path::LineTo(Point p) {
    // Kept untransformed, even if the pixel point is dropped, because curves start from it.
    last = p;
    AddPixelPoint(transform.Apply(p));
    return *this;
}

Path& Path::QuadTo(Point control, Point p) {
    // Copied, because each LineTo below moves `last`. The start point itself is not added again,
    // so a curve that opens a contour needs a MoveTo before it.
    const Point p0 = last;
    // The control polygon is never shorter than the curve, so the segment count errs on the fine
    // side. Legs of 10 and 10 pixels give 8 segments.
    const float length = (Distance(p0, control) + Distance(control, p)) * PixelScale();
    const int n = SegmentsFor(length);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float u = 1 - t;
        LineTo({u * u * p0.X + 2 * u * t * control.X + t * t * p.X,
                u * u * p0.Y + 2 * u * t * control.Y + t * t * p.Y});
    }
    return *this;
}

Path& Path::CubicTo(Point c1, Point c2, Point p) {
    const Point p0 = last;
    const float length = (Distance(p0, c1) + Distance(c1, c2) + Distance(c2, p)) * PixelScale();
    const int n = SegmentsFor(length);
    for (int i = 1; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        const float u = 1 - t;
        // Bernstein weights, which add up to 1; at t = 1 only `d` is left, so the curve ends on
        // `p`.
        const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
        LineTo({a * p0.X + b * c1.X + c * c2.X + d * p.X, a * p0.Y + b * c1.Y + c * c2.Y + d * p.Y});
    }
    return *this;
}

Path& Path::Close(bool hole) {
    // Fewer than three points enclose nothing and are discarded.
    if (current.size() >= 3) {
        const float area = SignedArea(current);
        // Solid contours end up with positive area and holes with negative, whatever order the
        // points came in. The opposite sign is what lets a hole bring the winding back to zero.
        if ((area < 0) != hole) {
            std::reverse(current.begin(), current.end());
        }
        if (area != 0.0f) {
            contours.push_back(std::move(current));
        }
    }
    // Also needed after the move, which leaves the vector's contents unspecified.
    current.clear();
    return *this;
}

Path& Path::AddRect(const PixelRect& r, bool hole) {
    return AddPolygon({{r.X, r.Y}, {r.Right(), r.Y}, {r.Right(), r.Bottom()}, {r.X, r.Bottom()}}, hole);
}

Path& Path::AddRoundedRect(const PixelRect& r, float radius, bool hole) {
    // At most half the shorter side: a radius of 30 on 100 x 20 becomes 10, giving round ends.
    radius = std::clamp(radius, 0.0f, std::min(r.Width, r.Height) * 0.5f);
    if (radius <= 0.0f) {
        return AddRect(r, hole);
    }
    if (!current.empty()) {
        Close();
    }
    const int n = std::max(2, SegmentsFor(radius * PixelScale() * std::numbers::pi_v<float> * 0.5f));
    const Point centres[4] = {{r.Right() - radius, r.Y + radius},
                              {r.Right() - radius, r.Bottom() - radius},
                              {r.X + radius, r.Bottom() - radius},
                              {r.X + radius, r.Y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        // Corners run from top right clockwise, starting at -90, 0, 90 and 180 degrees to match
        // the order of `centres`. The straight sides arise where one corner's last point joins the
        // next one's first.
        const float start = (corner - 1) * std::numbers::pi_v<float> * 0.5f;
        for (int i = 0; i <= n; ++i) {
            const float a = start + static_cast<float>(i) / n * std::numbers::pi_v<float> * 0.5f;
            LineTo({centres[corner].X + radius * std::cos(a), centres[corner].Y + radius * std::sin(a)});
        }
    }
    return Close(hole);
}

Path& Path::AddCircle(Point centre, float radius, bool hole) {
    return AddEllipse(centre, radius, radius, hole);
}

Path& Path::AddEllipse(Point centre, float rx, float ry, bool hole) {
    if (!current.empty()) {
        Close();
    }
    const float circumference = 2 * std::numbers::pi_v<float> * std::max(rx, ry) * PixelScale();
    const int n = std::max(8, SegmentsFor(circumference));
    // Stops short of `n`, since a full turn would repeat the first point; Close joins the ends.
    for (int i = 0; i < n; ++i) {
        const float a = static_cast<float>(i) / n * 2 * std::numbers::pi_v<float>;
        LineTo({centre.X + rx * std::cos(a), centre.Y + ry * std::sin(a)});
    }
    return Close(hole);
}

Path& Path::AddPolygon(const std::vector<Point>& points, bool hole) {
    if (!current.empty()) {
        Close();
    }
    for (const Point& p : points) {
        LineTo(p);
    }
    return Close(hole);
}

Path& Path::Append(const Path& other) {
    if (!current.empty()) {
        Close();
    }
    // These points are already in pixels, so this path's transform is not applied. A contour still
    // open in `other` is left out.
    contours.insert(contours.end(), other.contours.begin(), other.contours.end());
    return *this;
}

Path& Path::AddStroke(const std::vector<Point>& points, float width) {
    std::vector<Point> line;
    for (const Point& p : points) {
        // Repeated points must go, since the directions computed later divide by the distance
        // between neighbours.
        if (line.empty() || Distance(line.back(), p) > 1e-5f) {
            line.push_back(p);
        }
    }
    const float h = width * 0.5f;
    // A single point becomes a round dot; an empty list adds nothing.
    if (line.size() == 1) {
        return AddCircle(line.front(), h);
    }
    // A smooth run becomes one outline; at sharp corners the line is cut into runs that meet in a
    // round join, where mitred offsets would spike.
    std::size_t runStart = 0;
    for (std::size_t i = 1; i < line.size(); ++i) {
        bool corner = false;
        if (i + 1 < line.size()) {
            const float l1 = Distance(line[i - 1], line[i]), l2 = Distance(line[i], line[i + 1]);
            const float cosine = ((line[i].X - line[i - 1].X) * (line[i + 1].X - line[i].X) +
                                  (line[i].Y - line[i - 1].Y) * (line[i + 1].Y - line[i].Y)) /
                                 (l1 * l2);
            corner = cosine < 0.64f; // a turn of more than about 50 degrees
        }
        if (corner || i + 1 == line.size()) {
            AddStrokeRun(line, runStart, i, h);
            // Circles at both ends of a run make the round caps and joins. The corner point
            // belongs to both runs, so its circle is added twice, which the union absorbs.
            AddCircle(line[runStart], h);
            AddCircle(line[i], h);
            runStart = i;
        }
    }
    return *this;
}

// Needs first < last and no repeated points, both of which AddStroke ensures. One side is
// collected in `outline`, the opposite one in `other`.
void Path::AddStrokeRun(const std::vector<Point>& line, std::size_t first, std::size_t last, float h) {
    std::vector<Point> outline;
    outline.reserve((last - first + 1) * 2);
    std::vector<Point> other;
    other.reserve(last - first + 1);
    auto direction = [&](std::size_t from, std::size_t to) {
        const float length = Distance(line[from], line[to]);
        return Point{(line[to].X - line[from].X) / length, (line[to].Y - line[from].Y) / length};
    };
    for (std::size_t i = first; i <= last; ++i) {
        // At the ends of the run there is only one neighbouring side, so `in` and `out` are the
        // same there.
        const Point in = direction(i == first ? i : i - 1, i == first ? i + 1 : i);
        const Point out = direction(i == last ? i - 1 : i, i == last ? i : i + 1);
        Point normal{-(in.Y + out.Y), in.X + out.X};
        const float length = std::hypot(normal.X, normal.Y);
        if (length < 1e-6f) {
            normal = {-in.Y, in.X};
        } else {
            normal = {normal.X / length, normal.Y / length};
        }
        // Offset along the bisector so that both neighbouring sides keep the full half width.
        const float miter = h / std::max(0.5f, normal.X * -in.Y + normal.Y * in.X);
        // The offset is h over the cosine of half the turn: a 40 degree bend pushes the point out
        // by about 1.06 h.
        outline.push_back({line[i].X + normal.X * miter, line[i].Y + normal.Y * miter});
        other.push_back({line[i].X - normal.X * miter, line[i].Y - normal.Y * miter});
    }
    // Back along the other side in reverse, so that the two sides form one loop.
    outline.insert(outline.end(), other.rbegin(), other.rend());
    AddPolygon(outline);
}

Path& Path::AddArcStroke(Point centre, float radius, float startAngle, float endAngle, float width) {
    const float sweep = std::abs(endAngle - startAngle);
    // Steps follow the arc's length in pixels: half a turn at radius 10 is about 31.4 pixels, or
    // 13 segments.
    const int n = SegmentsFor(sweep * radius * PixelScale());
    std::vector<Point> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const float a = startAngle + (endAngle - startAngle) * static_cast<float>(i) / n;
        points.push_back({centre.X + radius * std::cos(a), centre.Y + radius * std::sin(a)});
    }
    return AddStroke(points, width);
}

} // namespace Content
