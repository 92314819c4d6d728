#pragma once

#include <cstdint>

#if !defined(TAVORINE_PORTABLE_LANES) && defined(__SSE2__)
#include <emmintrin.h>
#define TAVORINE_LANES_SSE2 1
#elif !defined(TAVORINE_PORTABLE_LANES) && defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#define TAVORINE_LANES_NEON 1
#endif

namespace Engine {

// Two pixels of 8-bit channels widened to eight 16-bit lanes (lanes 0-3: the first pixel's bytes
// from the lowest, lanes 4-7: the second's), and the few operations the inner loops of the
// rasteriser need. Arithmetic wraps modulo 65536 as unsigned, except where it says signed.
// PortableLanes is plain C++ (the compiler may vectorise it; the browser build uses it);
// PixelLanes is the fastest there is: SSE2 on x86, NEON on 64-bit ARM, else PortableLanes. Both
// give the very same lanes for every input.
struct PortableLanes {
    struct V {
        std::uint16_t L[8];
    };
    using Mask = V;

    static V Widen(std::uint32_t first, std::uint32_t second) {
        V r{};
        for (int i = 0; i < 4; ++i) {
            r.L[i] = static_cast<std::uint16_t>((first >> (8 * i)) & 0xFF);
            r.L[i + 4] = static_cast<std::uint16_t>((second >> (8 * i)) & 0xFF);
        }
        return r;
    }
    static V Load(const std::uint32_t* two) { return Widen(two[0], two[1]); }
    // Each lane read as signed and saturated to 0 .. 255.
    static void Store(std::uint32_t* two, V v) {
        std::uint32_t out[2] = {0, 0};
        for (int i = 0; i < 8; ++i) {
            const int s = static_cast<std::int16_t>(v.L[i]);
            const std::uint32_t b = static_cast<std::uint32_t>(s < 0 ? 0 : (s > 255 ? 255 : s));
            out[i / 4] |= b << (8 * (i % 4));
        }
        two[0] = out[0];
        two[1] = out[1];
    }
    static V Splat(std::uint16_t x) {
        V r{};
        for (auto& l : r.L) {
            l = x;
        }
        return r;
    }
    // `first` in the first pixel's lanes, `second` in the second's.
    static V PerPixel(std::uint16_t first, std::uint16_t second) {
        V r{};
        for (int i = 0; i < 4; ++i) {
            r.L[i] = first;
            r.L[i + 4] = second;
        }
        return r;
    }
    // The same four channel values for both pixels.
    static V Channels(std::uint16_t c0, std::uint16_t c1, std::uint16_t c2, std::uint16_t c3) {
        return {{c0, c1, c2, c3, c0, c1, c2, c3}};
    }
    static V Add(V a, V b) {
        for (int i = 0; i < 8; ++i) {
            a.L[i] = static_cast<std::uint16_t>(a.L[i] + b.L[i]);
        }
        return a;
    }
    static V Sub(V a, V b) {
        for (int i = 0; i < 8; ++i) {
            a.L[i] = static_cast<std::uint16_t>(a.L[i] - b.L[i]);
        }
        return a;
    }
    static V Mul(V a, V b) {
        for (int i = 0; i < 8; ++i) {
            a.L[i] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(a.L[i]) * b.L[i]);
        }
        return a;
    }
    // The high half of the signed product.
    static V MulHighSigned(V a, V b) {
        for (int i = 0; i < 8; ++i) {
            const int p = static_cast<std::int16_t>(a.L[i]) * static_cast<std::int16_t>(b.L[i]);
            a.L[i] = static_cast<std::uint16_t>(static_cast<std::uint32_t>(p) >> 16);
        }
        return a;
    }
    template <int N> static V ShiftRight(V a) {
        for (auto& l : a.L) {
            l = static_cast<std::uint16_t>(l >> N);
        }
        return a;
    }
    template <int N> static V ShiftRightSigned(V a) {
        for (auto& l : a.L) {
            l = static_cast<std::uint16_t>(static_cast<std::int16_t>(l) >> N);
        }
        return a;
    }
    static V And(V a, V b) {
        for (int i = 0; i < 8; ++i) {
            a.L[i] = static_cast<std::uint16_t>(a.L[i] & b.L[i]);
        }
        return a;
    }
    static V Or(V a, V b) {
        for (int i = 0; i < 8; ++i) {
            a.L[i] = static_cast<std::uint16_t>(a.L[i] | b.L[i]);
        }
        return a;
    }
    // All ones where the lanes are equal.
    static Mask Equal(V a, V b) {
        for (int i = 0; i < 8; ++i) {
            a.L[i] = a.L[i] == b.L[i] ? 0xFFFF : 0;
        }
        return a;
    }
    // `yes` where the mask is set, `no` elsewhere.
    static V Select(Mask m, V yes, V no) {
        for (int i = 0; i < 8; ++i) {
            no.L[i] = static_cast<std::uint16_t>((yes.L[i] & m.L[i]) | (no.L[i] & ~m.L[i]));
        }
        return no;
    }
    // Channel K of each pixel in all four of its lanes.
    template <int K> static V Spread(V a) {
        return {{a.L[K], a.L[K], a.L[K], a.L[K], a.L[4 + K], a.L[4 + K], a.L[4 + K], a.L[4 + K]}};
    }
    // Channels 0 and 2 of each pixel change places (red and blue).
    static V SwapRedBlue(V a) { return {{a.L[2], a.L[1], a.L[0], a.L[3], a.L[6], a.L[5], a.L[4], a.L[7]}}; }

    // One pixel from two of 16-bit channels (`pair[0..3]` and `pair[4..7]`, up to 15 bits):
    // (first * firstWeight + second * secondWeight) >> 14 per channel, saturated to a byte.
    static std::uint32_t WeighPair(const std::uint16_t* pair, int firstWeight, int secondWeight) {
        std::uint32_t result = 0;
        for (int c = 0; c < 4; ++c) {
            const int value = (pair[c] * firstWeight + pair[c + 4] * secondWeight) >> 14;
            result |= static_cast<std::uint32_t>(value < 0 ? 0 : (value > 255 ? 255 : value)) << (8 * c);
        }
        return result;
    }
};

#if defined(TAVORINE_LANES_SSE2)
struct Sse2Lanes {
    using V = __m128i;
    using Mask = __m128i;

    static V Widen(std::uint32_t first, std::uint32_t second) {
        return _mm_unpacklo_epi8(_mm_set_epi32(0, 0, static_cast<int>(second), static_cast<int>(first)),
                                 _mm_setzero_si128());
    }
    static V Load(const std::uint32_t* two) {
        return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(two)), _mm_setzero_si128());
    }
    static void Store(std::uint32_t* two, V v) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(two), _mm_packus_epi16(v, v));
    }
    static V Splat(std::uint16_t x) { return _mm_set1_epi16(static_cast<short>(x)); }
    static V PerPixel(std::uint16_t first, std::uint16_t second) {
        const auto f = static_cast<short>(first);
        const auto s = static_cast<short>(second);
        return _mm_set_epi16(s, s, s, s, f, f, f, f);
    }
    static V Channels(std::uint16_t c0, std::uint16_t c1, std::uint16_t c2, std::uint16_t c3) {
        const auto a = static_cast<short>(c0), b = static_cast<short>(c1), c = static_cast<short>(c2),
                   d = static_cast<short>(c3);
        return _mm_set_epi16(d, c, b, a, d, c, b, a);
    }
    static V Add(V a, V b) { return _mm_add_epi16(a, b); }
    static V Sub(V a, V b) { return _mm_sub_epi16(a, b); }
    static V Mul(V a, V b) { return _mm_mullo_epi16(a, b); }
    static V MulHighSigned(V a, V b) { return _mm_mulhi_epi16(a, b); }
    template <int N> static V ShiftRight(V a) { return _mm_srli_epi16(a, N); }
    template <int N> static V ShiftRightSigned(V a) { return _mm_srai_epi16(a, N); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static Mask Equal(V a, V b) { return _mm_cmpeq_epi16(a, b); }
    static V Select(Mask m, V yes, V no) {
        return _mm_or_si128(_mm_and_si128(m, yes), _mm_andnot_si128(m, no));
    }
    template <int K> static V Spread(V a) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, _MM_SHUFFLE(K, K, K, K)), _MM_SHUFFLE(K, K, K, K));
    }
    static V SwapRedBlue(V a) {
        return _mm_shufflehi_epi16(_mm_shufflelo_epi16(a, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    }
    static std::uint32_t WeighPair(const std::uint16_t* pair, int firstWeight, int secondWeight) {
        // Each channel's two values side by side, times their weights, summed.
        const __m128i both = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pair));
        const __m128i pairs = _mm_unpacklo_epi16(both, _mm_srli_si128(both, 8));
        const __m128i weights = _mm_set1_epi32(static_cast<int>(
            static_cast<std::uint32_t>(secondWeight) << 16 | static_cast<std::uint32_t>(firstWeight)));
        const __m128i sums = _mm_srai_epi32(_mm_madd_epi16(pairs, weights), 14);
        const __m128i packed = _mm_packs_epi32(sums, sums);
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(packed, packed)));
    }
};
using PixelLanes = Sse2Lanes;
#elif defined(TAVORINE_LANES_NEON)
struct NeonLanes {
    using V = uint16x8_t;
    using Mask = uint16x8_t;

    static V Widen(std::uint32_t first, std::uint32_t second) {
        return vmovl_u8(vcreate_u8(static_cast<std::uint64_t>(second) << 32 | first));
    }
    static V Load(const std::uint32_t* two) {
        return vmovl_u8(vld1_u8(reinterpret_cast<const std::uint8_t*>(two)));
    }
    static void Store(std::uint32_t* two, V v) {
        vst1_u8(reinterpret_cast<std::uint8_t*>(two), vqmovun_s16(vreinterpretq_s16_u16(v)));
    }
    static V Splat(std::uint16_t x) { return vdupq_n_u16(x); }
    static V PerPixel(std::uint16_t first, std::uint16_t second) {
        return vcombine_u16(vdup_n_u16(first), vdup_n_u16(second));
    }
    static V Channels(std::uint16_t c0, std::uint16_t c1, std::uint16_t c2, std::uint16_t c3) {
        const std::uint16_t lanes[8] = {c0, c1, c2, c3, c0, c1, c2, c3};
        return vld1q_u16(lanes);
    }
    static V Add(V a, V b) { return vaddq_u16(a, b); }
    static V Sub(V a, V b) { return vsubq_u16(a, b); }
    static V Mul(V a, V b) { return vmulq_u16(a, b); }
    static V MulHighSigned(V a, V b) {
        const int16x8_t x = vreinterpretq_s16_u16(a);
        const int16x8_t y = vreinterpretq_s16_u16(b);
        const int16x4_t low = vshrn_n_s32(vmull_s16(vget_low_s16(x), vget_low_s16(y)), 16);
        const int16x4_t high = vshrn_n_s32(vmull_s16(vget_high_s16(x), vget_high_s16(y)), 16);
        return vreinterpretq_u16_s16(vcombine_s16(low, high));
    }
    template <int N> static V ShiftRight(V a) { return vshrq_n_u16(a, N); }
    template <int N> static V ShiftRightSigned(V a) {
        return vreinterpretq_u16_s16(vshrq_n_s16(vreinterpretq_s16_u16(a), N));
    }
    static V And(V a, V b) { return vandq_u16(a, b); }
    static V Or(V a, V b) { return vorrq_u16(a, b); }
    static Mask Equal(V a, V b) { return vceqq_u16(a, b); }
    static V Select(Mask m, V yes, V no) { return vbslq_u16(m, yes, no); }
    template <int K> static V Spread(V a) {
        return vcombine_u16(vdup_lane_u16(vget_low_u16(a), K), vdup_lane_u16(vget_high_u16(a), K));
    }
    static V SwapRedBlue(V a) {
        static constexpr std::uint8_t order[16] = {4, 5, 2, 3, 0, 1, 6, 7, 12, 13, 10, 11, 8, 9, 14, 15};
        return vreinterpretq_u16_u8(vqtbl1q_u8(vreinterpretq_u8_u16(a), vld1q_u8(order)));
    }
    static std::uint32_t WeighPair(const std::uint16_t* pair, int firstWeight, int secondWeight) {
        const uint16x8_t both = vld1q_u16(pair);
        const uint32x4_t sums =
            vmlal_n_u16(vmull_n_u16(vget_low_u16(both), static_cast<std::uint16_t>(firstWeight)),
                        vget_high_u16(both), static_cast<std::uint16_t>(secondWeight));
        const uint16x4_t narrowed = vqshrn_n_u32(sums, 14);
        return vget_lane_u32(vreinterpret_u32_u8(vqmovn_u16(vcombine_u16(narrowed, narrowed))), 0);
    }
};
using PixelLanes = NeonLanes;
#else
using PixelLanes = PortableLanes;
#endif

// What the rasteriser builds from those operations, the same on every kind of lanes.
template <class L> struct LaneBlends {
    using V = typename L::V;

    // x / 255 rounded as SDL rounds it, exact for x up to 65534.
    static V Div255(V x) {
        return L::template ShiftRight<8>(L::Add(L::Add(x, L::Splat(1)), L::template ShiftRight<8>(x)));
    }

    // a + (b - a) * weight / 65536 rounded down, kept to 8 bits; the weight's lanes hold 0 .. 65535.
    static V Lerp(V a, V b, V weight) {
        const V difference = L::Sub(b, a);
        const V high = L::Add(L::MulHighSigned(difference, weight),
                              L::And(difference, L::template ShiftRightSigned<15>(weight)));
        return L::And(L::Add(high, a), L::Splat(0xFF));
    }

    // A source pixel (in the target's channel order) over the target as SDL blends same-layout
    // pixels of an unscaled copy: colour by its alpha / 256, alpha by what is left / 256; an opaque
    // source replaces, a clear one leaves the target.
    static V Over256(V source, V target) {
        const V alpha = L::template Spread<3>(source);
        const V colour = L::template ShiftRight<8>(
            L::Add(L::Mul(target, L::Sub(L::Splat(256), alpha)), L::Mul(source, alpha)));
        const V mixedAlpha =
            L::Add(alpha, L::template ShiftRight<8>(L::Mul(target, L::Sub(L::Splat(255), alpha))));
        const V mixed = L::Select(AlphaLanes(), mixedAlpha, colour);
        const V opaque = L::Select(L::Equal(alpha, L::Splat(255)), source, mixed);
        return L::Select(L::Equal(alpha, L::Splat(0)), target, opaque);
    }

    // A tinted source pixel (target's order): each channel times its tint / 255, premultiplied
    // when not opaque, then over the target by what it leaves / 255.
    static V TintedOver(V source, V target, V tints) {
        const V tinted = Div255(L::Mul(source, tints));
        const V alpha = L::template Spread<3>(tinted);
        const V premultiplied = Div255(L::Mul(tinted, alpha));
        const V own = L::Select(AlphaLanes(), tinted, premultiplied);
        return L::Add(own, Div255(L::Mul(L::Sub(L::Splat(255), alpha), target)));
    }

    static typename L::Mask AlphaLanes() { return L::Channels(0, 0, 0, 0xFFFF); }
};

} // namespace Engine
