/*
 * Turns vector paths into per-pixel coverage and uses it to blend colours or shaders onto a target
 * picture; source pictures are blended in too. Rasterize walks the path's edges down the picture
 * and hands each touched row to a callback, which blends in Fill and builds a mask in Coverage.
 * ClipTo keeps such a mask in `clip`, and later painting multiplies by it. Pixels hold straight
 * alpha, but Over takes its source premultiplied, so callers scale colour by alpha first. `clip`
 * is indexed with the target's width, so the target must keep its size while a clip is set.
 */
#include "content/skin/Painter.h"

#include <algorithm>
#include <cmath>

namespace Content {

namespace {

constexpr int SUBLINES = 16;

// Y0 < Y1 holds for every edge: horizontal ones are dropped and upward ones swapped. Direction
// keeps the original sense, 1 for down and -1 for up, and X0 is the position at Y0.
struct Edge {
    float X0, Y0, Y1, DxDy;
    int Direction;
};

struct Crossing {
    float X;
    // Index into the sorted edge list, so crossings may only be made after the sort.
    std::size_t Edge;
};

struct Rgba {
    float R, G, B, A;
};

// Red sits in the lowest byte and alpha in the highest: 0x80ff0000 gives blue 1 and alpha 128/255,
// with red and green 0.
Rgba Unpack(std::uint32_t p) {
    return {static_cast<float>(p & 0xff) / 255.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f,
            static_cast<float>((p >> 16) & 0xff) / 255.0f, static_cast<float>((p >> 24) & 0xff) / 255.0f};
}

// Finite and small enough to turn into pixel indices.
bool IsSane(const PixelRect& r) {
    // A NaN fails these comparisons too, so it is rejected along with infinities. The bound lies
    // far inside the range of int, which keeps the later casts defined.
    constexpr float LIMIT = 1e7f;
    return std::abs(r.X) < LIMIT && std::abs(r.Y) < LIMIT && std::abs(r.Width) < LIMIT &&
           std::abs(r.Height) < LIMIT;
}

bool IsWhole(const PixelRect& r) {
    return r.X == std::floor(r.X) && r.Y == std::floor(r.Y);
}

std::uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Premultiplied source over straight-alpha destination.
std::uint32_t Over(std::uint32_t destination, float r, float g, float b, float a) {
    // Less than half an alpha step would round to nothing. Leaving here also keeps the division by
    // `a` below away from zero.
    if (a <= 0.5f / 255.0f) {
        return destination;
    }
    const std::uint32_t da = destination >> 24;
    // The source alone decides the result when it is practically opaque or the destination is
    // fully transparent, so whatever colour an empty pixel holds does not leak in. Dividing by `a`
    // undoes the premultiplication.
    if (a >= 254.5f / 255.0f || da == 0) {
        const float k = 1.0f / a;
        return Engine::Picture::Pack(ToByte(r * k), ToByte(g * k), ToByte(b * k), ToByte(a));
    }
    const Rgba d = Unpack(destination);
    // `keep` is the share of the destination that shows through. With a = 0.5 over alpha 0.5 it is
    // 0.25, so the result has alpha 0.75 and the colour sum is divided by 0.75 to make it straight
    // again.
    const float keep = d.A * (1.0f - a);
    const float outA = a + keep;
    const float k = 1.0f / outA;
    return Engine::Picture::Pack(ToByte((r + d.R * keep) * k), ToByte((g + d.G * keep) * k),
                                 ToByte((b + d.B * keep) * k), ToByte(outA));
}

} // namespace

// Only a reference is kept, so the picture must outlive the painter.
Painter::Painter(Engine::Picture& target) : target(target) {}

std::uint32_t Painter::Blend(std::uint32_t destination, Engine::Color color, float coverage) {
    // Coverage acts as extra alpha: a colour of alpha 0.5 on a half covered pixel blends with
    // 0.25.
    const float a = std::clamp(color.A * coverage, 0.0f, 1.0f);
    return Over(destination, color.R * a, color.G * a, color.B * a, a);
}

void Painter::Rasterize(const Path& path, int width, int height,
                        const std::function<void(int, int, int, const float*)>& row) {
    if (width <= 0 || height <= 0) {
        return;
    }
    std::vector<Edge> edges;
    float top = static_cast<float>(height), bottom = 0.0f;
    for (const auto& contour : path.Contours()) {
        // `j` starts at the last point, so the closing edge from last to first is included.
        for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
            Point a = contour[j], b = contour[i];
            // A horizontal edge never crosses a sample line, and its slope would divide by zero.
            if (a.Y == b.Y) {
                continue;
            }
            int direction = 1;
            if (a.Y > b.Y) {
                std::swap(a, b);
                direction = -1;
            }
            edges.push_back({a.X, a.Y, b.Y, (b.X - a.X) / (b.Y - a.Y), direction});
            top = std::min(top, a.Y);
            bottom = std::max(bottom, b.Y);
        }
    }
    if (edges.empty() || bottom <= 0.0f || top >= static_cast<float>(height)) {
        return;
    }
    // Sorted by upper end, so that `nextEdge` only ever has to move forward.
    std::sort(edges.begin(), edges.end(), [](const Edge& l, const Edge& r) { return l.Y0 < r.Y0; });

    const float h = static_cast<float>(height);
    const int firstRow = static_cast<int>(std::clamp(std::floor(top), 0.0f, h - 1));
    // The bottom is exclusive: a shape ending at 5.0 has row 4 as its last, one ending at 5.2 has
    // row 5.
    const int lastRow = static_cast<int>(std::clamp(std::ceil(bottom), 1.0f, h)) - 1;
    // `cover` collects partly covered pixels, and `step` the changes in the number of fully
    // crossed ones, summed up at the end of the row. A span may end exactly at `width`, so index
    // `width` is written as well and needs room.
    std::vector<float> cover(static_cast<std::size_t>(width) + 2, 0.0f);
    std::vector<float> step(static_cast<std::size_t>(width) + 2, 0.0f);
    // Edges crossing the current sample line, kept in order of their crossing; from one line to
    // the next the order barely changes, so an insertion sort is close to linear.
    std::vector<Crossing> active;
    std::size_t nextEdge = 0;
    const float weight = 1.0f / SUBLINES;
    const float w = static_cast<float>(width);

    for (int y = firstRow; y <= lastRow; ++y) {
        int spanMin = width, spanMax = -1;
        for (int k = 0; k < SUBLINES; ++k) {
            // Samples lie in the middle of each sub-line: row 3 is sampled from 3.03125 to
            // 3.96875.
            const float sy = static_cast<float>(y) + (static_cast<float>(k) + 0.5f) * weight;
            // An edge counts for Y0 <= sy < Y1. This half-open range makes a vertex shared by two
            // edges of a descending outline count once, so the winding still returns to zero.
            std::erase_if(active, [&](const Crossing& c) { return edges[c.Edge].Y1 <= sy; });
            while (nextEdge < edges.size() && edges[nextEdge].Y0 <= sy) {
                // Edges that end before this line, such as short ones between two samples or those
                // above the picture, are passed over for good.
                if (edges[nextEdge].Y1 > sy) {
                    active.push_back({0.0f, nextEdge});
                }
                ++nextEdge;
            }
            for (Crossing& c : active) {
                const Edge& e = edges[c.Edge];
                // Worked out from the edge's start on every line instead of being stepped along,
                // so rounding errors do not add up.
                c.X = e.X0 + (sy - e.Y0) * e.DxDy;
            }
            for (std::size_t i = 1; i < active.size(); ++i) {
                const Crossing moving = active[i];
                std::size_t j = i;
                for (; j > 0 && active[j - 1].X > moving.X; --j) {
                    active[j] = active[j - 1];
                }
                active[j] = moving;
            }
            // A span opens when the winding leaves zero and closes when it returns. Two
            // overlapping contours run 0, 1, 2, 1, 0 and give one span; a hole runs 0, 1, 0, 1, 0
            // and gives two.
            int winding = 0;
            float start = 0.0f;
            for (const Crossing& c : active) {
                const int before = winding;
                winding += edges[c.Edge].Direction;
                if (before == 0 && winding != 0) {
                    start = c.X;
                } else if (before != 0 && winding == 0) {
                    // Clamping happens only once a span is complete, so edges left of the picture
                    // still count towards the winding. A span wholly outside shrinks to zero width
                    // and is dropped.
                    const float xa = std::clamp(start, 0.0f, w), xb = std::clamp(c.X, 0.0f, w);
                    if (!(xb > xa)) { // also drops NaN from degenerate input
                        continue;
                    }
                    const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
                    if (ia == ib) {
                        cover[ia] += (xb - xa) * weight;
                    } else {
                        // For a span from 2.25 to 5.5, pixel 2 gets 0.75 of the weight and pixel 5
                        // gets 0.5, while `step` rises at 3 and falls at 5 so that 3 and 4 count
                        // in full. Long spans thus cost no more than short ones.
                        cover[ia] += (static_cast<float>(ia + 1) - xa) * weight;
                        step[ia + 1] += weight;
                        step[ib] -= weight;
                        cover[ib] += (xb - static_cast<float>(ib)) * weight;
                    }
                    spanMin = std::min(spanMin, ia);
                    spanMax = std::max(spanMax, std::min(ib, width - 1));
                }
            }
        }
        // No span was added, so both buffers are still zero and need no clearing.
        if (spanMax < spanMin) {
            continue;
        }
        float running = 0.0f;
        for (int x = spanMin; x <= spanMax; ++x) {
            running += step[x];
            // The clamp takes off rounding excess from summing the sub-lines.
            cover[x] = std::clamp(cover[x] + running, 0.0f, 1.0f);
            step[x] = 0.0f;
        }
        // A span reaching the right border has written to index `width`, one past the loop; it
        // must not carry over into the next row.
        step[spanMax + 1] = 0.0f;
        cover[spanMax + 1] = 0.0f;
        row(y, spanMin, spanMax + 1, cover.data());
        // The buffer is reused for the next row, so the callback must not hold on to its pointer.
        std::fill(cover.begin() + spanMin, cover.begin() + spanMax + 1, 0.0f);
    }
}

std::vector<float> Painter::Coverage(const Path& path, int width, int height) {
    // Rows the path does not touch are never reported and keep this zero. Negative sizes give an
    // empty result.
    std::vector<float> result(static_cast<std::size_t>(std::max(width, 0)) * std::max(height, 0), 0.0f);
    Rasterize(path, width, height, [&](int y, int x0, int x1, const float* cover) {
        std::copy(cover + x0, cover + x1, result.begin() + static_cast<std::ptrdiff_t>(y) * width + x0);
    });
    return result;
}

void Painter::Fill(const Path& path, Engine::Color color) {
    const int width = target.Width();
    const bool opaque = color.A >= 1.0f;
    const std::uint32_t solid = Engine::Picture::Pack(ToByte(color.R), ToByte(color.G), ToByte(color.B), 255);
    Rasterize(path, width, target.Height(), [&](int y, int x0, int x1, const float* cover) {
        std::uint32_t* line = target.Pixels() + static_cast<std::ptrdiff_t>(y) * width;
        const float* limit = clip.empty() ? nullptr : clip.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = x0; x < x1; ++x) {
            const float c = limit ? cover[x] * limit[x] : cover[x];
            // Full coverage by an opaque colour replaces the pixel, so the blend can be skipped.
            // The threshold is where alpha rounds to 255.
            if (opaque && c >= 254.5f / 255.0f) {
                line[x] = solid;
            } else if (c > 0.0f) {
                line[x] = Blend(line[x], color, c);
            }
        }
    });
    target.Touch();
}

// The shader runs only for pixels with some coverage left after clipping, and gets target pixel
// positions, not positions relative to the path.
void Painter::Fill(const Path& path, const Shader& shader) {
    const int width = target.Width();
    Rasterize(path, width, target.Height(), [&](int y, int x0, int x1, const float* cover) {
        std::uint32_t* line = target.Pixels() + static_cast<std::ptrdiff_t>(y) * width;
        const float* limit = clip.empty() ? nullptr : clip.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = x0; x < x1; ++x) {
            const float c = limit ? cover[x] * limit[x] : cover[x];
            if (c > 0.0f) {
                line[x] =
                    Blend(line[x], shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), c);
            }
        }
    });
    target.Touch();
}

void Painter::FillRect(const PixelRect& r, Engine::Color color) {
    Fill(Path().AddRect(r), color);
}

void Painter::FillRoundedRect(const PixelRect& r, float radius, Engine::Color color) {
    Fill(Path().AddRoundedRect(r, radius), color);
}

void Painter::StrokeRoundedRect(const PixelRect& r, float radius, float width, Engine::Color color) {
    // The outline is a grown shape with a shrunk one as its hole. For 100 x 40 with radius 8 and
    // width 2, the outer is 102 x 42 with radius 9 and the inner 98 x 38 with radius 7. A stroke
    // as wide as the rectangle leaves no hole.
    const float h = width * 0.5f;
    Path path;
    path.AddRoundedRect(r.Inset(-h), radius + h);
    if (r.Width > width && r.Height > width) {
        path.AddRoundedRect(r.Inset(h), std::max(radius - h, 0.0f), true);
    }
    Fill(path, color);
}

void Painter::FillCircle(Point centre, float radius, Engine::Color color) {
    Fill(Path().AddCircle(centre, radius), color);
}

void Painter::StrokeCircle(Point centre, float radius, float width, Engine::Color color) {
    Path path;
    path.AddCircle(centre, radius + width * 0.5f);
    // Without this test a thick stroke would give the hole a negative radius; the result is a full
    // disc instead.
    if (radius > width * 0.5f) {
        path.AddCircle(centre, radius - width * 0.5f, true);
    }
    Fill(path, color);
}

void Painter::DrawPicture(const Engine::Picture& source, const PixelRect& from, const PixelRect& to,
                          bool upsideDown) {
    const int sw = source.Width(), sh = source.Height();
    if (!IsSane(from) || !IsSane(to) || sw <= 0 || sh <= 0 || from.Width <= 0 || from.Height <= 0 ||
        to.Width <= 0 || to.Height <= 0) {
        return;
    }
    // Source pixels per target pixel: 20 drawn into 10 gives 2.
    const float sx = from.Width / to.Width, sy = from.Height / to.Height;
    if (sx == 1.0f && sy == 1.0f && IsWhole(from) && IsWhole(to) && !upsideDown) {
        CopyOver(source, from, to);
        return;
    }
    const float tw = static_cast<float>(target.Width()), th = static_cast<float>(target.Height());
    const int x0 = static_cast<int>(std::clamp(std::floor(to.X), 0.0f, tw));
    const int y0 = static_cast<int>(std::clamp(std::floor(to.Y), 0.0f, th));
    const int x1 = static_cast<int>(std::clamp(std::ceil(to.Right()), 0.0f, tw));
    const int y1 = static_cast<int>(std::clamp(std::ceil(to.Bottom()), 0.0f, th));
    // Taps outside `from` take its edge pixels, so that the picture fills the target rectangle.
    const int loX = std::clamp(static_cast<int>(std::floor(from.X)), 0, sw - 1);
    const int loY = std::clamp(static_cast<int>(std::floor(from.Y)), 0, sh - 1);
    // The right edge is exclusive: `from` spanning 4 to 10 reads columns 4 to 9. The lower bound
    // `loX` keeps the range from becoming empty.
    const int hiX = std::clamp(static_cast<int>(std::ceil(from.Right())) - 1, loX, sw - 1);
    const int hiY = std::clamp(static_cast<int>(std::ceil(from.Bottom())) - 1, loY, sh - 1);
    auto texel = [&](int x, int y) {
        const Rgba c = Unpack(source.At(std::clamp(x, loX, hiX), std::clamp(y, loY, hiY)));
        // Premultiplied before mixing, so the colour of transparent texels does not tint the
        // edges.
        return Rgba{c.R * c.A, c.G * c.A, c.B * c.A, c.A};
    };
    // Bilinear taps on a 2 x 2 grid inside each target pixel: enough for the mild scaling of glyphs.
    constexpr float TAPS[2] = {0.25f, 0.75f};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Rgba sum{0, 0, 0, 0};
            for (float ty : TAPS) {
                for (float tx : TAPS) {
                    float u = (static_cast<float>(x) + tx - to.X) * sx;
                    float v = (static_cast<float>(y) + ty - to.Y) * sy;
                    if (upsideDown) {
                        // Mirroring both axes within `from` is a half turn.
                        u = from.Width - u;
                        v = from.Height - v;
                    }
                    // Texel centres lie at half positions, so 0.5 is taken off: an offset of 0.5
                    // into `from` hits its first texel exactly, with no share of its neighbour.
                    u += from.X - 0.5f;
                    v += from.Y - 0.5f;
                    // Floor rather than a plain cast, so -0.25 becomes texel -1 with fraction 0.75
                    // instead of a negative weight.
                    const int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
                    const float fu = u - static_cast<float>(iu), fv = v - static_cast<float>(iv);
                    const Rgba a = texel(iu, iv), b = texel(iu + 1, iv), c = texel(iu, iv + 1),
                               d = texel(iu + 1, iv + 1);
                    const float wa = (1 - fu) * (1 - fv), wb = fu * (1 - fv), wc = (1 - fu) * fv,
                                wd = fu * fv;
                    sum.R += a.R * wa + b.R * wb + c.R * wc + d.R * wd;
                    sum.G += a.G * wa + b.G * wb + c.G * wc + d.G * wd;
                    sum.B += a.B * wa + b.B * wb + c.B * wc + d.B * wd;
                    sum.A += a.A * wa + b.A * wb + c.A * wc + d.A * wd;
                }
            }
            // Averages the four taps. Since the sum is premultiplied, clip coverage scales all
            // four channels alike.
            float k = 0.25f;
            if (!clip.empty()) {
                k *= clip[static_cast<std::size_t>(y) * target.Width() + x];
            }
            target.At(x, y) = Over(target.At(x, y), sum.R * k, sum.G * k, sum.B * k, sum.A * k);
        }
    }
    target.Touch();
}

void Painter::CopyOver(const Engine::Picture& source, const PixelRect& from, const PixelRect& to) {
    // Target x reads source x - dx: with from.X = 4 and to.X = 10, dx is 6 and target column 10
    // reads column 4. The casts are exact because DrawPicture comes here only with whole
    // positions.
    const int dx = static_cast<int>(to.X) - static_cast<int>(from.X);
    const int dy = static_cast<int>(to.Y) - static_cast<int>(from.Y);
    // The start is the furthest right of the target's border, the rectangle and the source's first
    // column; the end is cut the same way, so neither picture is read or written outside its
    // bounds.
    const int x0 = std::max({0, static_cast<int>(to.X), dx});
    const int y0 = std::max({0, static_cast<int>(to.Y), dy});
    const int x1 = std::min({target.Width(), static_cast<int>(to.Right()), source.Width() + dx});
    const int y1 = std::min({target.Height(), static_cast<int>(to.Bottom()), source.Height() + dy});
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Rgba c = Unpack(source.At(x - dx, y - dy));
            float k = c.A;
            if (!clip.empty()) {
                k *= clip[static_cast<std::size_t>(y) * target.Width() + x];
            }
            target.At(x, y) = Over(target.At(x, y), c.R * k, c.G * k, c.B * k, k);
        }
    }
    target.Touch();
}

void Painter::ClipTo(const Path& path) {
    std::vector<float> shape = Coverage(path, target.Width(), target.Height());
    // The first shape becomes the mask as it is, and further ones multiply: two half covered
    // pixels give 0.25. A path that covers nothing still yields a mask of zeros, which hides
    // everything, unlike an empty `clip`.
    if (clip.empty()) {
        clip = std::move(shape);
    } else {
        for (std::size_t i = 0; i < clip.size(); ++i) {
            clip[i] *= shape[i];
        }
    }
}

void Painter::ResetClip() {
    // Drops all shapes at once; there is no stepping back to an earlier clip.
    clip.clear();
}

} // namespace Content
