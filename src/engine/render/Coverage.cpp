#include "engine/render/Coverage.h"

#include <algorithm>

namespace Engine {

namespace {

// The pixels of `r` outside `cut`, as up to four rectangles into `out`.
void Subtract(const PixelRect& r, const PixelRect& cut, std::vector<PixelRect>& out) {
    const PixelRect common = r.Intersection(cut);
    if (common.Empty()) {
        out.push_back(r);
        return;
    }
    const int right = r.X + r.Width;
    const int bottom = r.Y + r.Height;
    const int commonRight = common.X + common.Width;
    const int commonBottom = common.Y + common.Height;
    if (common.Y > r.Y) {
        out.push_back({r.X, r.Y, r.Width, common.Y - r.Y});
    }
    if (commonBottom < bottom) {
        out.push_back({r.X, commonBottom, r.Width, bottom - commonBottom});
    }
    if (common.X > r.X) {
        out.push_back({r.X, common.Y, common.X - r.X, common.Height});
    }
    if (commonRight < right) {
        out.push_back({commonRight, common.Y, right - commonRight, common.Height});
    }
}

} // namespace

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
    parts.push_back(area);
    for (; at < covers.size() && !parts.empty(); ++at) {
        if (!boxes[at].Overlaps(area)) {
            break;
        }
        const PixelRect& cut = covers[at].Rect;
        if (!cut.Overlaps(area)) {
            continue;
        }
        scratch.clear();
        for (const PixelRect& part : parts) {
            Subtract(part, cut, scratch);
        }
        if (scratch.size() > MOST_PARTS) {
            continue; // this cut would leave too many pieces: keep the coarser ones
        }
        parts.swap(scratch);
    }
}

} // namespace Engine
