#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <bit>

#include "engine/render/PixelLanes.h"

namespace Engine::PixelSpans {

namespace {

static_assert(std::endian::native == std::endian::little, "pixels are read a byte per channel");

constexpr std::uint32_t Byte(std::uint32_t p, int shift) {
    return (p >> shift) & 0xFFu;
}

// Texels (red low) to the target's layout (blue low), alpha kept.
void CopyOpaqueRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = in[i];
        out[i] = (s & 0xFF00FF00u) | ((s & 0xFFu) << 16) | ((s >> 16) & 0xFFu);
    }
}

// Untinted and blended: each channel d + (s - d) * alpha / 256 (rounded down), which is
// (d * (256 - alpha) + s * alpha) / 256 and fits 16 bits; opaque texels replace, clear ones leave
// the pixel; alpha becomes alpha + d * (255 - alpha) / 256.
void BlendRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int n) {
    int i = 0;
    // Two pixels at a time in 16-bit lanes.
    using L = PixelLanes;
    for (; i + 2 <= n; i += 2) {
        L::Store(out + i, LaneBlends<L>::Over256(L::SwapRedBlue(L::Load(in + i)), L::Load(out + i)));
    }
    for (; i < n; ++i) {
        const std::uint32_t s = in[i];
        const std::uint32_t alpha = s >> 24;
        const std::uint32_t s1 = ((s & 0xFFu) << 16) | ((s >> 16) & 0xFFu);
        const std::uint32_t sg = s & 0xFF00u;
        const std::uint32_t d = out[i];
        const std::uint32_t d1 = d & 0xFF00FFu;
        const std::uint32_t dg = d & 0xFF00u;
        const std::uint32_t mixed1 = (d1 + ((s1 - d1) * alpha >> 8)) & 0xFF00FFu;
        const std::uint32_t mixedG = (dg + ((sg - dg) * alpha >> 8)) & 0xFF00u;
        const std::uint32_t mixedA = alpha + ((d >> 24) * (alpha ^ 0xFFu) >> 8);
        const std::uint32_t blended = mixed1 | mixedG | (mixedA << 24);
        const std::uint32_t opaque = 0xFF000000u | sg | s1;
        const std::uint32_t chosen = alpha == 0xFFu ? opaque : blended;
        out[i] = alpha == 0u ? d : chosen;
    }
}

// Tinted: each channel times its tint / 255, then (blended) premultiplied by alpha and drawn over.
void TintRow(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int n, Tint tint,
             bool blend) {
    const std::uint32_t tr = tint.R, tg = tint.G, tb = tint.B, ta = tint.A;
    const bool tintColour = tr != 255 || tg != 255 || tb != 255;
    const bool tintAlpha = ta != 255;
    int i = 0;
    if (blend) {
        // Two pixels at a time in 16-bit lanes (a tint of 255 changes nothing, so every channel
        // is multiplied), in the target's order.
        using L = PixelLanes;
        const L::V tints = L::Channels(static_cast<std::uint16_t>(tb), static_cast<std::uint16_t>(tg),
                                       static_cast<std::uint16_t>(tr), static_cast<std::uint16_t>(ta));
        for (; i + 2 <= n; i += 2) {
            L::Store(out + i,
                     LaneBlends<L>::TintedOver(L::SwapRedBlue(L::Load(in + i)), L::Load(out + i), tints));
        }
    }
    for (; i < n; ++i) {
        const std::uint32_t s = in[i];
        std::uint32_t r = Byte(s, 0), g = Byte(s, 8), b = Byte(s, 16), a = Byte(s, 24);
        if (tintColour) {
            r = Div255(r * tr);
            g = Div255(g * tg);
            b = Div255(b * tb);
        }
        if (!blend) {
            out[i] = a << 24 | r << 16 | g << 8 | b;
            continue;
        }
        if (tintAlpha) {
            a = Div255(a * ta);
        }
        const std::uint32_t premultiply = a < 255u ? a : 255u;
        const std::uint32_t pr = a < 255u ? Div255(r * premultiply) : r;
        const std::uint32_t pg = a < 255u ? Div255(g * premultiply) : g;
        const std::uint32_t pb = a < 255u ? Div255(b * premultiply) : b;
        const std::uint32_t d = out[i];
        const std::uint32_t keep = 255u - a;
        const std::uint32_t dr = pr + Div255(keep * Byte(d, 16));
        const std::uint32_t dg = pg + Div255(keep * Byte(d, 8));
        const std::uint32_t db = pb + Div255(keep * Byte(d, 0));
        const std::uint32_t da = a + Div255(keep * Byte(d, 24));
        out[i] = da << 24 | dr << 16 | dg << 8 | db;
    }
}

} // namespace

void Fill(const PixelTarget& target, const PixelRect& area, std::uint32_t value) {
    const PixelRect r = area.Intersection(target.Whole());
    for (int y = r.Y; y < r.Y + r.Height; ++y) {
        std::uint32_t* row = target.Row(y) + r.X;
        std::fill(row, row + r.Width, value);
    }
}

void FillBlend(const PixelTarget& target, const PixelRect& area, std::uint8_t r, std::uint8_t g,
               std::uint8_t b, std::uint8_t a) {
    const PixelRect rect = area.Intersection(target.Whole());
    // The colour premultiplied once, in the target's byte order (blue, green, red, alpha); each
    // channel keeps (255 - a) / 255 of what it had. In 16-bit steps, so that the loop vectorises.
    const std::uint8_t add0 = static_cast<std::uint8_t>(Div255(std::uint32_t(b) * a));
    const std::uint8_t add1 = static_cast<std::uint8_t>(Div255(std::uint32_t(g) * a));
    const std::uint8_t add2 = static_cast<std::uint8_t>(Div255(std::uint32_t(r) * a));
    const std::uint8_t add3 = a;
    const auto keep = static_cast<std::uint16_t>(255u - a);
    auto kept = [keep](std::uint8_t channel) {
        const auto x = static_cast<std::uint16_t>(keep * channel);
        return static_cast<std::uint8_t>((x + 1u + (x >> 8)) >> 8);
    };
    for (int y = rect.Y; y < rect.Y + rect.Height; ++y) {
        auto* __restrict row = reinterpret_cast<std::uint8_t*>(target.Row(y) + rect.X);
        for (int i = 0; i < rect.Width; ++i) {
            std::uint8_t* p = row + 4 * i;
            p[0] = static_cast<std::uint8_t>(kept(p[0]) + add0);
            p[1] = static_cast<std::uint8_t>(kept(p[1]) + add1);
            p[2] = static_cast<std::uint8_t>(kept(p[2]) + add2);
            p[3] = static_cast<std::uint8_t>(kept(p[3]) + add3);
        }
    }
}

void Copy(const PixelTarget& target, const PixelRect& area, const std::uint32_t* texels, int texelPitch,
          Tint tint, bool blend) {
    if (area.Empty() || !target.Whole().Holds(area)) {
        return;
    }
    for (int y = 0; y < area.Height; ++y) {
        std::uint32_t* out = target.Row(area.Y + y) + area.X;
        const std::uint32_t* in = texels + static_cast<std::ptrdiff_t>(y) * texelPitch;
        if (tint.Plain()) {
            if (blend) {
                BlendRow(out, in, area.Width);
            } else {
                CopyOpaqueRow(out, in, area.Width);
            }
        } else {
            TintRow(out, in, area.Width, tint, blend);
        }
    }
}

} // namespace Engine::PixelSpans
