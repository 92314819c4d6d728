/*
 * Finds what is left of a rectangle after cutting out the rectangles recorded from a given index
 * on. Add only collects them; the first Visible after a change rebuilds the boxes that let its
 * search end early. Visible is const yet writes shared scratch vectors, so two threads must not
 * call it on one object at once.
 */
#include "engine/render/Coverage.h"

#include <algorithm>

namespace Engine {

void Coverage::Clear() {
    covers.clear();
    boxesValid = false;
}

void Coverage::Add(std::size_t index, const PixelRect& covered) {
    if (covered.Empty()) {
        return;
    }
    covers.push_back({index, covered});
    boxesValid = false;
}

void Coverage::BuildBoxes() const {
    // The extra empty box at the end gives the backward pass its start, so the last cover needs no
    // special case.
    boxes.assign(covers.size() + 1, PixelRect{});
    for (std::size_t i = covers.size(); i-- > 0;) {
        boxes[i] = covers[i].Rect.Box(boxes[i + 1]);
    }
    boxesValid = true;
}

void Coverage::Visible(std::size_t from, const PixelRect& area, std::vector<PixelRect>& parts) const {
    parts.clear();
    if (area.Empty()) {
        return;
    }
    if (!boxesValid) {
        BuildBoxes();
    }
    const auto first = std::lower_bound(covers.begin(), covers.end(), from,
                                        [](const Cover& c, std::size_t i) { return c.Index < i; });
    std::size_t at = static_cast<std::size_t>(first - covers.begin());
    reaching.clear();
    // boxes[at] encloses this cover and those after it, so once it misses the area no later cover
    // can reach it.
    for (; at < covers.size() && boxes[at].Overlaps(area); ++at) {
        const PixelRect cut = covers[at].Rect.Intersection(area);
        if (!cut.Empty()) {
            reaching.push_back(cut);
        }
    }
    if (reaching.empty()) {
        parts.push_back(area);
        return;
    }
    // For a 10 x 10 area at the origin and a cover of columns 4 to 7, rows 2 to 7, the edges are
    // 0, 2, 7, 10; the middle band leaves columns 0 to 4 and 7 to 10.
    edges.clear();
    edges.push_back(area.Y);
    edges.push_back(area.Y + area.Height);
    for (const PixelRect& r : reaching) {
        edges.push_back(r.Y);
        edges.push_back(r.Y + r.Height);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const int left = area.X;
    const int right = area.X + area.Width;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e) {
        const int top = edges[e];
        const int bottom = edges[e + 1];
        runs.clear();
        for (const PixelRect& r : reaching) {
            // The edges of each reaching cover are in the list, so it spans a band whole or misses
            // it.
            if (r.Y <= top && r.Y + r.Height >= bottom) {
                runs.emplace_back(r.X, r.X + r.Width);
            }
        }
        std::sort(runs.begin(), runs.end());
        band.clear();
        int x = left;
        for (const auto& [from, to] : runs) {
            if (from > x) {
                band.push_back({x, top, from - x, bottom - top});
            }
            // Runs may nest: after 0 to 8, a run 2 to 5 must not pull x back.
            x = std::max(x, to);
        }
        if (x < right) {
            band.push_back({x, top, right - x, bottom - top});
        }
        // A part of the same columns ending right above is continued.
        const std::size_t earlier = parts.size();
        for (const PixelRect& r : band) {
            bool joined = false;
            for (std::size_t k = 0; k < earlier && !joined; ++k) {
                PixelRect& p = parts[k];
                if (p.X == r.X && p.Width == r.Width && p.Y + p.Height == top) {
                    p.Height += r.Height;
                    joined = true;
                }
            }
            if (!joined) {
                parts.push_back(r);
            }
        }
    }
    if (parts.size() > MOST_PARTS) {
        // Too many to draw apart: the box of them all, which holds them.
        PixelRect box;
        for (const PixelRect& p : parts) {
            box = box.Box(p);
        }
        parts.assign(1, box);
    }
}

} // namespace Engine
