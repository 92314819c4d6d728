/*
 * Draws a picture turned about its centre straight into the target, sampling bilinearly in integer
 * arithmetic. Draw first refuses what it does not handle, then takes texels of the target's size,
 * either the texture itself or a copy from ScaledTexels, and maps each row of the turned box back
 * into them in 16.16 steps. Interval trims a row to the part that can sample inside; its pixels
 * are mixed in pairs or singly, two paths that must round alike. ScaledTexels fills its copies
 * through StretchLinear and stamps them with the frame counter, which EndFrame advances to drop
 * copies left unused.
 */
#include "engine/render/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/PixelLanes.h"

namespace Engine {

namespace {

constexpr double PI = 3.14159265358979323846;
constexpr int PRECISION = 7;
// Weights run from 0 to 128. Fraction gives at most 127; the full 128 is set only for right-padded
// columns, which take the right texel alone.
constexpr int FRAC_ONE = 1 << PRECISION;
static_assert(2 * PRECISION == 14, "PixelLanes::WeighPair takes weights summing to 1 << 14");

// Where the first output pixel's centre falls in the texels (16.16, from the texel's origin), the
// step per output pixel and how many output pixels lie before the first texel centre or past
// the last but one.
struct Steps {
    int Start = 0;
    int Step = 0;
    int LeftPad = 0;
    int RightPad = 0;
};

// Walks the outputs once to count the padded ones, with the same steps StretchLinear takes later.
// For 2 texels to 4 outputs Step is 32768 and Start -16384, so the positions are -16384, 16384,
// 49152 and 81920: the first lies before texel 0 and the last has no right neighbour, which gives
// one padded output on each side.
Steps ScalerSteps(int from, int to) {
    Steps s;
    s.Step = static_cast<int>((static_cast<std::uint32_t>(from) << 16) / static_cast<std::uint32_t>(to));
    constexpr int HALF = 1 << 15;
    const auto high = static_cast<std::int64_t>(s.Step) * (HALF >> 16);
    const auto low = static_cast<std::int64_t>(s.Step) * (HALF & 0xFFFF);
    // Half a step, rounded, is the centre of the first output; taking off half a texel makes whole
    // numbers fall on texel centres. HALF is below 1 << 16, so `high` adds nothing here. Start is
    // negative when enlarging.
    s.Start = static_cast<int>(high + ((low + 0x8000) >> 16)) - HALF;
    int sum = s.Start;
    for (int i = 0; i < to; ++i) {
        if (sum < 0) {
            // A position whose left texel would be the last one counts as padding, since blending
            // there would read a texel past the edge.
            ++s.LeftPad;
        } else if (static_cast<int>(static_cast<std::uint32_t>(sum) >> 16) > from - 2) {
            ++s.RightPad;
        }
        sum += s.Step;
    }
    return s;
}

int Index(int fixed) {
    return static_cast<int>(static_cast<std::uint32_t>(fixed) >> 16);
}
// The top 7 of the 16 fraction bits: 49152, three quarters of a texel, gives 96 of 128. The lower
// bits are cut off, not rounded.
int Fraction(int fixed) {
    return static_cast<int>((static_cast<std::uint32_t>(fixed) >> (16 - PRECISION)) & (FRAC_ONE - 1));
}

std::uint32_t Div255(std::uint32_t x) {
    return PixelSpans::Div255(x);
}

// The outputs i (from 0) where start + i * step lies in [low, high), as [first, last]; empty when
// first > last.
void Interval(std::int64_t start, std::int64_t step, std::int64_t low, std::int64_t high, int& first,
              int& last) {
    // Rounds towards minus infinity, where plain division would round towards zero: -5 over 4
    // gives -2. The divisor must be positive, which is why the falling case below passes -step.
    const auto floorDiv = [](std::int64_t n, std::int64_t d) { return n >= 0 ? n / d : -((-n + d - 1) / d); };
    std::int64_t lo = 0;
    std::int64_t hi = 0;
    if (step == 0) {
        if (start >= low && start < high) {
            return; // every output
        }
        first = 1;
        last = 0;
        return;
    }
    if (step > 0) {
        // The lower bound is rounded up by adding step - 1 first; the upper one uses high - 1
        // because `high` itself is outside.
        lo = floorDiv(low - start + step - 1, step);
        hi = floorDiv(high - 1 - start, step);
    } else {
        lo = floorDiv(start - high + 1 - step - 1, -step);
        hi = floorDiv(start - low, -step);
    }
    first = static_cast<int>(std::max<std::int64_t>(first, lo));
    last = static_cast<int>(std::min<std::int64_t>(last, hi));
}

} // namespace

// Needs at least two texels across, since a right-padded column starts at width - 2. Vertical and
// horizontal weights each sum to 128, so their product sums to the 1 << 14 that WeighPair takes.
// The output rows are packed, outWidth apart. The work buffers belong to the thread and keep their
// memory between calls.
void StretchLinear(const std::uint32_t* texels, int width, int height, int pitch, std::uint32_t* out,
                   int outWidth, int outHeight) {
    const Steps h = ScalerSteps(height, outHeight);
    const Steps w = ScalerSteps(width, outWidth);
    // Per output column, the left texel and the right one's weight (padded columns repeat an
    // edge: the first texel alone on the left, the last alone on the right).
    thread_local std::vector<int> columns;
    thread_local std::vector<std::uint16_t> blended;
    columns.resize(static_cast<std::size_t>(outWidth) * 2);
    // Each row is blended vertically once per texel (kept to 15 bits), then two texels per output.
    blended.resize(static_cast<std::size_t>(width) * 4 + 8);
    // Starts at the first column that is not padded, because sumW moves on only in those columns;
    // sumH below starts at the first row and moves on in padded rows too.
    int sumW = w.Start + w.LeftPad * w.Step;
    for (int j = 0; j < outWidth; ++j) {
        int index = 0;
        int fraction = 0;
        if (j >= outWidth - w.RightPad) {
            // The pair starts one texel before the last and gives the right one the whole weight,
            // so the eight values read from there end exactly with the row.
            index = width - 2;
            fraction = FRAC_ONE;
        } else if (j >= w.LeftPad) {
            index = Index(sumW);
            fraction = Fraction(sumW);
            sumW += w.Step;
        }
        // Stored as an offset in channels, four to a texel, ready to be added to the blended row.
        columns[2 * static_cast<std::size_t>(j)] = index * 4;
        columns[2 * static_cast<std::size_t>(j) + 1] = fraction;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    int sumH = h.Start;
    for (int i = 0; i < outHeight; ++i) {
        // A padded row blends an edge row with itself at full weight, so the row above or below
        // the texels is not touched. In the others indexH is at most height - 2, and the next row
        // exists.
        const bool padded = i < h.LeftPad || i > outHeight - 1 - h.RightPad;
        const int indexH = padded ? (i < h.LeftPad ? 0 : height - 1) : Index(sumH);
        const int fracH0 = padded ? 0 : Fraction(sumH);
        const int fracH1 = FRAC_ONE - fracH0;
        const auto* top =
            reinterpret_cast<const unsigned char*>(texels + static_cast<std::ptrdiff_t>(indexH) * pitch);
        const auto* bottom = padded ? top : top + static_cast<std::ptrdiff_t>(pitch) * 4;
        sumH += h.Step;
        std::uint16_t* vertical = blended.data();
        for (std::size_t b = 0; b < rowBytes; ++b) {
            // At most 255 * 128 = 32640, so the sum fits the 16-bit entry without losing its low
            // bits.
            vertical[b] = static_cast<std::uint16_t>(top[b] * fracH1 + bottom[b] * fracH0);
        }
        std::uint32_t* o = out + static_cast<std::ptrdiff_t>(i) * outWidth;
        const int* column = columns.data();
        for (int j = 0; j < outWidth; ++j, column += 2) {
            const std::uint16_t* left = vertical + column[0];
            const int fracW = column[1];
            const int fracW1 = FRAC_ONE - fracW;
            o[j] = PixelLanes::WeighPair(left, fracW1, fracW);
        }
    }
}

// The pointer returned is for immediate use: a later call may refill `row` or the same entry, and
// EndFrame may erase it. The rows are packed, `width` texels apart, whatever the pitch of the
// source.
const std::uint32_t* TurnedCopy::ScaledTexels(const Source& source, const PixelRect& texels, int width,
                                              int height) {
    // Kept by texture, texel rectangle and size.
    std::uint64_t key = source.Id * 0x9E3779B97F4A7C15ull;
    for (int v : {texels.X, texels.Y, texels.Width, texels.Height, width, height}) {
        key = (key ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
    }
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    auto found = kept.find(key);
    // The version is not part of the key, so a changed texture finds its old entry and refills it
    // in place instead of leaving a stale one beside it.
    if (found != kept.end() && found->second.Version == source.Version &&
        found->second.Pixels.size() == size) {
        found->second.LastUsed = frame;
        return found->second.Pixels.data();
    }
    // Over the limit of 1 << 22 texels, as many as one 2048 x 2048 picture, a new picture is
    // scaled into the shared `row` and done again at each call. An entry that already exists is
    // refilled without this test, as it reuses the room it had.
    if (found == kept.end() && keptTexels + size > MAXIMUM_KEPT_TEXELS) {
        row.resize(size);
        StretchLinear(source.Texels + static_cast<std::ptrdiff_t>(texels.Y) * source.Pitch + texels.X,
                      texels.Width, texels.Height, source.Pitch, row.data(), width, height);
        return row.data();
    }
    Scaled& entry = kept[key];
    // The old size comes off before the resize and the new one is added after it, so the total
    // stays the sum of the entries' sizes. A new entry is empty and takes nothing off.
    keptTexels -= entry.Pixels.size();
    entry.Pixels.resize(size);
    keptTexels += size;
    entry.Version = source.Version;
    entry.LastUsed = frame;
    // A part of a texture drawn at its own size needs no filtering, only its rows packed together.
    if (texels.Width == width && texels.Height == height) {
        for (int y = 0; y < height; ++y) {
            std::copy_n(source.Texels + static_cast<std::ptrdiff_t>(texels.Y + y) * source.Pitch + texels.X,
                        width, entry.Pixels.data() + static_cast<std::ptrdiff_t>(y) * width);
        }
    } else {
        StretchLinear(source.Texels + static_cast<std::ptrdiff_t>(texels.Y) * source.Pitch + texels.X,
                      texels.Width, texels.Height, source.Pitch, entry.Pixels.data(), width, height);
    }
    return entry.Pixels.data();
}

// An entry last used in frame 5 survives the steps to 6 and 7 and is erased at the step to 8, when
// the difference is 3. One use in between restarts the count.
void TurnedCopy::EndFrame() {
    ++frame;
    for (auto it = kept.begin(); it != kept.end();) {
        if (frame - it->second.LastUsed > KEPT_FRAMES) {
            keptTexels -= it->second.Pixels.size();
            it = kept.erase(it);
        } else {
            ++it;
        }
    }
}

// True means the call is dealt with, even if the clip left nothing to draw; false is returned
// before any pixel is touched.
bool TurnedCopy::Draw(const PixelTarget& target, const PixelRect& clip, const Source& source,
                      const Placement& placement, PixelSpans::Tint tint) {
    const PixelRect& from = placement.Texels;
    const int width = placement.Target.Width;
    const int height = placement.Target.Height;
    const double angle = placement.Angle;
    // The 65535 limit keeps the 16.16 values within their types: half of 65535 times 65536 is
    // 2147450880, which still fits an int, while a width of 65536 would not. The last lines keep
    // the texel rectangle inside the texture, as nothing later checks it.
    if (width <= 0 || height <= 0 || from.Width < 2 || from.Height < 2 || from.Width > 65535 ||
        from.Height > 65535 || width > 65535 || height > 65535 ||
        static_cast<int>(angle / 90) == angle / 90 || from.X < 0 || from.Y < 0 ||
        from.X + from.Width > source.Width || from.Y + from.Height > source.Height) {
        return false;
    }
    // The texels SDL turns: the texture itself when drawn whole at its size, else scaled (and
    // then held in the target's byte order, which only moves the channels).
    const bool scaled = !(from.X == 0 && from.Y == 0 && from.Width == width && from.Height == height &&
                          from.Width == source.Width && from.Height == source.Height);
    const std::uint32_t* texels = source.Texels;
    int pitch = source.Pitch;
    if (scaled) {
        // `scaled` also chooses the blend further down, so a plain copy of part of a texture is
        // blended as a scaled one.
        texels = ScaledTexels(source, from, width, height);
        pitch = width;
    }
    // The turned picture's box about the centre, in whole pixels, as SDL sizes it.
    const double centreX = static_cast<double>(static_cast<float>(width) / 2.0f);
    const double centreY = static_cast<double>(static_cast<float>(height) / 2.0f);
    const double radians = angle * (PI / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    double xs[4], ys[4];
    // The corners are the centres of the corner pixels, not the outer edges. A 4 x 4 picture
    // turned by 45 degrees reaches 1.5 * 1.414 = 2.12 either side of its centre at 2, from -0.12
    // to 4.12, so the box starts at -1 and is 6 wide.
    const double cornersX[4] = {0.5, width - 0.5, 0.5, width - 0.5};
    const double cornersY[4] = {0.5, 0.5, height - 0.5, height - 0.5};
    for (int i = 0; i < 4; ++i) {
        const double sx = cornersX[i] - centreX;
        const double sy = cornersY[i] - centreY;
        xs[i] = cosine * sx - sine * sy + centreX;
        ys[i] = sine * sx + cosine * sy + centreY;
    }
    const int minX = static_cast<int>(std::floor(std::min(std::min(xs[0], xs[1]), std::min(xs[2], xs[3]))));
    const int maxX = static_cast<int>(std::ceil(std::max(std::max(xs[0], xs[1]), std::max(xs[2], xs[3]))));
    const int minY = static_cast<int>(std::floor(std::min(std::min(ys[0], ys[1]), std::min(ys[2], ys[3]))));
    const int maxY = static_cast<int>(std::ceil(std::max(std::max(ys[0], ys[1]), std::max(ys[2], ys[3]))));
    const PixelRect box{minX, minY, maxX - minX, maxY - minY};
    // The sine is negated because the rows are walked in the target and turned back into the
    // texels. Both factors are cut to 16.16: 45 degrees gives 46340 and -46340.
    const int isin = static_cast<int>(-sine * 65536.0);
    const int icos = static_cast<int>(cosine * 65536.0);
    const int cx = static_cast<int>(centreX * 65536.0);
    const int cy = static_cast<int>(centreY * 65536.0);
    constexpr int HALF = 1 << 15;

    // Drawn where the box lands on the target, within the clip.
    const PixelRect placed{placement.Target.X + box.X, placement.Target.Y + box.Y, box.Width, box.Height};
    const PixelRect area = placed.Intersection(clip).Intersection(target.Whole());
    if (area.Empty()) {
        return true;
    }
    const int lastX = width - 1;
    const int lastY = height - 1;
    const bool flipX = placement.FlipHorizontal;
    const bool flipY = placement.FlipVertical;
    const bool plain = tint.Plain();
    const std::uint32_t tr = tint.R, tg = tint.G, tb = tint.B, ta = tint.A;
    for (int y = area.Y; y < area.Y + area.Height; ++y) {
        const int boxY = y - placed.Y;
        const int firstX = area.X - placed.X;
        const double sourceX = box.X + 0.5 - centreX;
        const double sourceY = box.Y + boxY + 0.5 - centreY;
        // The position is cut to an integer at the box's left edge and then moved in whole steps
        // to the clipped area. Starting from the clip's edge instead would round differently and
        // change pixels with the clip.
        int sdx = static_cast<int>((icos * sourceX - isin * sourceY) + cx - HALF) + firstX * icos;
        int sdy = static_cast<int>((isin * sourceX + icos * sourceY) + cy - HALF) + firstX * isin;
        // Only the outputs that sample inside the texels (one more either side, which the checks
        // below leave clear) are visited.
        int firstI = 0;
        int lastI = area.Width - 1;
        // These bounds restate sampleAt's test before mirroring. With a width of 4, lastX is 3:
        // unmirrored positions 0 to 2 pass, mirrored ones 1 to 3, which become 2 to 0. They are
        // 64-bit because 65534 << 16 does not fit an int.
        const std::int64_t lowX = flipX ? 1 : 0, highX = flipX ? lastX + 1 : lastX;
        const std::int64_t lowY = flipY ? 1 : 0, highY = flipY ? lastY + 1 : lastY;
        Interval(sdx, icos, lowX << 16, highX << 16, firstI, lastI);
        Interval(sdy, isin, lowY << 16, highY << 16, firstI, lastI);
        firstI = std::max(firstI - 1, 0);
        lastI = std::min(lastI + 1, area.Width - 1);
        // An empty range of 1 to 0 has become 0 to 1 by now and is still walked; sampleAt then
        // turns those pixels down.
        if (firstI > lastI) {
            continue;
        }
        sdx += firstI * icos;
        sdy += firstI * isin;
        std::uint32_t* out = target.Row(y) + area.X + firstI;
        const int count = lastI - firstI + 1;
        // Where the pixel at sdx, sdy samples, or false when it lies outside the texels SDL samples.
        auto sampleAt = [&](int fx, int fy, int& dx, int& dy) {
            dx = fx >> 16;
            dy = fy >> 16;
            if (flipX) {
                dx = lastX - dx;
            }
            if (flipY) {
                dy = lastY - dy;
            }
            return dx > -1 && dy > -1 && dx < lastX && dy < lastY;
        };
        // The scalar form of the pair loop below, used at the edges of the picture and for a last
        // odd pixel. A change to the arithmetic in one has to be made in the other, or seams
        // appear where they meet.
        auto drawOne = [&](int i, int fx, int fy) {
            int dx = 0, dy = 0;
            if (!sampleAt(fx, fy, dx, dy)) {
                return; // left clear: draws nothing
            }
            const std::uint32_t* p = texels + static_cast<std::ptrdiff_t>(dy) * pitch + dx;
            std::uint32_t c00 = p[0], c01 = p[1], c10 = p[pitch], c11 = p[pitch + 1];
            // The address was mirrored but the four texels still lie in memory order; swapping
            // them makes ex and ey run in the mirrored direction.
            if (flipX) {
                std::swap(c00, c01);
                std::swap(c10, c11);
            }
            if (flipY) {
                std::swap(c00, c10);
                std::swap(c01, c11);
            }
            const int ex = fx & 0xFFFF;
            const int ey = fy & 0xFFFF;
            std::uint32_t s = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int a00 = static_cast<int>((c00 >> shift) & 0xFF);
                const int a01 = static_cast<int>((c01 >> shift) & 0xFF);
                const int a10 = static_cast<int>((c10 >> shift) & 0xFF);
                const int a11 = static_cast<int>((c11 >> shift) & 0xFF);
                // The shift rounds down for falling values too: from 200 to 100 with ex 1 the
                // product -100 becomes -1 and the result is 199, not 200.
                const int t1 = ((((a01 - a00) * ex) >> 16) + a00) & 0xFF;
                const int t2 = ((((a11 - a10) * ex) >> 16) + a10) & 0xFF;
                s |= static_cast<std::uint32_t>(((((t2 - t1) * ey) >> 16) + t1) & 0xFF) << shift;
            }
            // The turned texel over the target (red and blue change places).
            std::uint32_t r = s & 0xFF, g = (s >> 8) & 0xFF, b = (s >> 16) & 0xFF, a = s >> 24;
            const std::uint32_t d = out[i];
            const std::uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
            if (plain) {
                if (a == 0) {
                    return;
                }
                // Written as it is, because the shares over 256 would darken it: 255 * 255 >> 8 is
                // 254.
                if (a == 255) {
                    out[i] = 0xFF000000u | r << 16 | g << 8 | b;
                    return;
                }
                if (scaled) {
                    // SDL's blend of same-layout pixels: each side by its share / 256.
                    const std::uint32_t keep = 255u - a;
                    out[i] = (((a * 255u) >> 8) + ((da * keep) >> 8)) << 24 |
                             (((r * a) >> 8) + ((dr * keep) >> 8)) << 16 |
                             (((g * a) >> 8) + ((dg * keep) >> 8)) << 8 |
                             (((b * a) >> 8) + ((db * keep) >> 8));
                } else {
                    // Here the two products are added before the one shift, and the target's
                    // weight is 256 - a. With a 128, source 200 and target 100 this gives 150,
                    // while the scaled branch cuts each side by itself and gives 100 + 49 = 149.
                    const std::uint32_t keep = 256u - a;
                    out[i] = (a + ((da * (255u - a)) >> 8)) << 24 | ((dr * keep + r * a) >> 8) << 16 |
                             ((dg * keep + g * a) >> 8) << 8 | ((db * keep + b * a) >> 8);
                }
                return;
            }
            // The tint comes first, since the tinted alpha is what the colours are then multiplied
            // by; the target's remaining share is added last. This path is the same for scaled and
            // unscaled texels.
            r = Div255(r * tr);
            g = Div255(g * tg);
            b = Div255(b * tb);
            a = Div255(a * ta);
            if (a < 255u) {
                r = Div255(r * a);
                g = Div255(g * a);
                b = Div255(b * a);
            }
            const std::uint32_t keep = 255u - a;
            out[i] = (a + Div255(keep * da)) << 24 | (r + Div255(keep * dr)) << 16 |
                     (g + Div255(keep * dg)) << 8 | (b + Div255(keep * db));
        };
        int i = 0;
        // Two pixels at a time where both sample inside: the same arithmetic in 16-bit lanes.
        {
            using L = PixelLanes;
            using Blend = LaneBlends<L>;
            // In the target's order, blue first, to match the texels once SwapRedBlue has been
            // applied.
            const L::V tints = L::Channels(static_cast<std::uint16_t>(tb), static_cast<std::uint16_t>(tg),
                                           static_cast<std::uint16_t>(tr), static_cast<std::uint16_t>(ta));
            while (i + 2 <= count) {
                int dx0 = 0, dy0 = 0, dx1 = 0, dy1 = 0;
                const int fx1 = sdx + icos;
                const int fy1 = sdy + isin;
                // If either pixel falls outside, only the first is handled and the pair is tried
                // again one pixel on. The index and both positions must move together, or the rest
                // of the row samples the wrong place.
                if (!sampleAt(sdx, sdy, dx0, dy0) || !sampleAt(fx1, fy1, dx1, dy1)) {
                    drawOne(i, sdx, sdy);
                    ++i;
                    sdx += icos;
                    sdy += isin;
                    continue;
                }
                const std::uint32_t* p0 = texels + static_cast<std::ptrdiff_t>(dy0) * pitch + dx0;
                const std::uint32_t* p1 = texels + static_cast<std::ptrdiff_t>(dy1) * pitch + dx1;
                // Each pixel's four texels: top and bottom row, left and right.
                const std::ptrdiff_t below = flipY ? 0 : pitch;
                const std::ptrdiff_t above = flipY ? pitch : 0;
                const int leftOf = flipX ? 1 : 0;
                const int rightOf = flipX ? 0 : 1;
                const L::V topLeft = L::Widen(p0[above + leftOf], p1[above + leftOf]);
                const L::V topRight = L::Widen(p0[above + rightOf], p1[above + rightOf]);
                const L::V bottomLeft = L::Widen(p0[below + leftOf], p1[below + leftOf]);
                const L::V bottomRight = L::Widen(p0[below + rightOf], p1[below + rightOf]);
                const L::V ex = L::PerPixel(static_cast<std::uint16_t>(sdx & 0xFFFF),
                                            static_cast<std::uint16_t>(fx1 & 0xFFFF));
                const L::V ey = L::PerPixel(static_cast<std::uint16_t>(sdy & 0xFFFF),
                                            static_cast<std::uint16_t>(fy1 & 0xFFFF));
                const L::V texel = Blend::Lerp(Blend::Lerp(topLeft, topRight, ex),
                                               Blend::Lerp(bottomLeft, bottomRight, ex), ey);
                // In the target's order (blue first).
                const L::V s16 = L::SwapRedBlue(texel);
                const L::V d16 = L::Load(out + i);
                if (!plain) {
                    L::Store(out + i, Blend::TintedOver(s16, d16, tints));
                } else if (!scaled) {
                    L::Store(out + i, Blend::Over256(s16, d16));
                } else {
                    // SDL's blend of same-layout pixels: each side by its share / 256.
                    const L::V a16 = L::Spread<3>(s16);
                    const L::V c255 = L::Splat(255);
                    // The alpha lanes take 255 as their share and the colours take the alpha, as
                    // in the scalar (a * 255) >> 8.
                    const L::V sourceShare = L::Select(Blend::AlphaLanes(), c255, a16);
                    const L::V mixed = L::Add(L::ShiftRight<8>(L::Mul(s16, sourceShare)),
                                              L::ShiftRight<8>(L::Mul(d16, L::Sub(c255, a16))));
                    // The two pixels may differ in alpha, so the cases drawOne branches on are
                    // picked lane by lane: full alpha takes the texel, zero alpha keeps the
                    // target.
                    const L::V opaque = L::Select(L::Equal(a16, c255), s16, mixed);
                    L::Store(out + i, L::Select(L::Equal(a16, L::Splat(0)), d16, opaque));
                }
                i += 2;
                sdx += 2 * icos;
                sdy += 2 * isin;
            }
        }
        // At most one pixel is left here, since the loop above runs while two remain.
        for (; i < count; ++i, sdx += icos, sdy += isin) {
            drawOne(i, sdx, sdy);
        }
    }
    return true;
}

} // namespace Engine
