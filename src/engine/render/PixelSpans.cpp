#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = _mm_set1_epi32(0xFF);
    const __m128i green = _mm_set1_epi32(static_cast<int>(0xFF00FF00u));
    const __m128i colour = _mm_set1_epi32(0x00FFFFFF);
    const __m128i c255 = _mm_set1_epi32(255);
    const __m128i c256 = _mm_set1_epi16(256);
    for (; i + 4 <= n; i += 4) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
        // Red and blue swapped: the texel in the target's layout.
        t = _mm_or_si128(_mm_and_si128(t, green), _mm_or_si128(_mm_slli_epi32(_mm_and_si128(t, low), 16),
                                                               _mm_and_si128(_mm_srli_epi32(t, 16), low)));
        const __m128i alpha = _mm_srli_epi32(t, 24);
        const __m128i alpha16 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        const __m128i alphaLow = _mm_unpacklo_epi32(alpha16, alpha16);
        const __m128i alphaHigh = _mm_unpackhi_epi32(alpha16, alpha16);
        const __m128i mixLow = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(c256, alphaLow)),
                          _mm_mullo_epi16(_mm_unpacklo_epi8(t, zero), alphaLow)),
            8);
        const __m128i mixHigh = _mm_srli_epi16(
            _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(c256, alphaHigh)),
                          _mm_mullo_epi16(_mm_unpackhi_epi8(t, zero), alphaHigh)),
            8);
        const __m128i mixed = _mm_packus_epi16(mixLow, mixHigh);
        const __m128i mixedAlpha = _mm_add_epi32(
            alpha, _mm_srli_epi32(_mm_mullo_epi16(_mm_srli_epi32(d, 24), _mm_sub_epi32(c255, alpha)), 8));
        __m128i result = _mm_or_si128(_mm_and_si128(mixed, colour), _mm_slli_epi32(mixedAlpha, 24));
        const __m128i opaque = _mm_cmpeq_epi32(alpha, c255);
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
        result = _mm_or_si128(_mm_and_si128(opaque, t), _mm_andnot_si128(opaque, result));
        result = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, result));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), result);
    }
#endif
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
#if defined(__SSE2__)
    if (blend) {
        // Four pixels at a time in 16-bit lanes (a tint of 255 changes nothing, so every channel
        // is multiplied).
        const auto lane = [](std::uint32_t v) { return static_cast<short>(v); };
        const __m128i tints =
            _mm_set_epi16(lane(ta), lane(tr), lane(tg), lane(tb), lane(ta), lane(tr), lane(tg), lane(tb));
        const __m128i zero = _mm_setzero_si128();
        const __m128i one = _mm_set1_epi16(1);
        const __m128i c255 = _mm_set1_epi16(255);
        const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
        const auto div255 = [one](__m128i x) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
        };
        const auto over = [&](__m128i texels, __m128i pixels) {
            // Texels with red low, swapped to the target's order.
            const __m128i s16 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(texels, _MM_SHUFFLE(3, 0, 1, 2)),
                                                    _MM_SHUFFLE(3, 0, 1, 2));
            const __m128i tinted = div255(_mm_mullo_epi16(s16, tints));
            const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(tinted, _MM_SHUFFLE(3, 3, 3, 3)),
                                                      _MM_SHUFFLE(3, 3, 3, 3));
            const __m128i premultiplied = div255(_mm_mullo_epi16(tinted, alpha));
            const __m128i own =
                _mm_or_si128(_mm_and_si128(alphaLanes, tinted), _mm_andnot_si128(alphaLanes, premultiplied));
            return _mm_add_epi16(own, div255(_mm_mullo_epi16(_mm_sub_epi16(c255, alpha), pixels)));
        };
        for (; i + 4 <= n; i += 4) {
            const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
            const __m128i low = over(_mm_unpacklo_epi8(t, zero), _mm_unpacklo_epi8(d, zero));
            const __m128i high = over(_mm_unpackhi_epi8(t, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
        }
    }
#endif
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
