// The rasteriser's lanes must give the same lanes on every kind of hardware: the native ones
// (SSE2 or NEON where built) against the plain C++ ones, operation by operation and through the
// blends the inner loops use, on random lanes with the edge values mixed in.

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/render/PixelLanes.h"

using namespace Engine;

namespace {

using Native = PixelLanes;
using Portable = PortableLanes;

// The native type may be a hardware register, so its bits are copied out through memory unchanged.
// The assertion keeps both forms the same size, and ToNative relies on it as well.
Portable::V ToPortable(Native::V v) {
    Portable::V p{};
    static_assert(sizeof(v) == sizeof(p.L));
    std::memcpy(p.L, &v, sizeof(p.L));
    return p;
}

Native::V ToNative(const Portable::V& p) {
    Native::V v;
    std::memcpy(&v, p.L, sizeof(p.L));
    return v;
}

// Compares bits, with no tolerance: one differing bit in one lane fails.
bool Same(Native::V a, const Portable::V& b) {
    return std::memcmp(ToPortable(a).L, b.L, sizeof(b.L)) == 0;
}

} // namespace

TEST(PixelLanes, NativeLanesGiveThePortableOnes) {
    std::mt19937 random(5);
    // Values around the limits of a byte and of signed and unsigned 16 bits, where wrapping,
    // saturating and sign extension would first differ between two implementations.
    const std::uint16_t edges[] = {0, 1, 127, 128, 254, 255, 256, 0x7FFF, 0x8000, 0xFF00, 0xFFFF};
    const auto lane = [&] {
        // A third of the lanes are edge values. This also makes equal lanes in a and b common
        // enough to matter: about one in 99, or some 160 over the 2000 rounds, where purely random
        // ones would hardly ever match.
        return random() % 3 == 0 ? edges[random() % std::size(edges)] : static_cast<std::uint16_t>(random());
    };
    const auto small = [&] {
        // Channel values from 0 to 255 for the blends, with a quarter of the draws forced to
        // exactly 0 or 255, the clear and full ends.
        return static_cast<std::uint16_t>(random() % 4 == 0 ? 255 * (random() % 2) : random() % 256);
    };
    for (int round = 0; round < 2000; ++round) {
        Portable::V a{}, b{}, w{}, s{}, d{}, t{};
        for (int i = 0; i < 8; ++i) {
            a.L[i] = lane();
            b.L[i] = lane();
            w.L[i] = static_cast<std::uint16_t>(random());
            s.L[i] = small();
            d.L[i] = small();
            t.L[i] = small();
        }
        const Native::V na = ToNative(a), nb = ToNative(b), nw = ToNative(w), ns = ToNative(s),
                        nd = ToNative(d), nt = ToNative(t);
        SCOPED_TRACE(round);
        ASSERT_TRUE(Same(Native::Add(na, nb), Portable::Add(a, b)));
        ASSERT_TRUE(Same(Native::Sub(na, nb), Portable::Sub(a, b)));
        ASSERT_TRUE(Same(Native::Mul(na, nb), Portable::Mul(a, b)));
        ASSERT_TRUE(Same(Native::MulHighSigned(na, nb), Portable::MulHighSigned(a, b)));
        ASSERT_TRUE(Same(Native::ShiftRight<8>(na), Portable::ShiftRight<8>(a)));
        ASSERT_TRUE(Same(Native::ShiftRightSigned<15>(na), Portable::ShiftRightSigned<15>(a)));
        // Here the mask comes from Equal; the next check uses arbitrary bits. An implementation
        // that picks whole bytes or lanes by their top bit would pass this one and fail that one.
        ASSERT_TRUE(Same(Native::Select(Native::Equal(na, nb), na, nw),
                         Portable::Select(Portable::Equal(a, b), a, w)));
        ASSERT_TRUE(Same(Native::Select(nw, na, nb), Portable::Select(w, a, b))) << "any mask bits";
        ASSERT_TRUE(Same(Native::Or(Native::And(na, nb), nw), Portable::Or(Portable::And(a, b), w)));
        ASSERT_TRUE(Same(Native::Spread<3>(na), Portable::Spread<3>(a)));
        ASSERT_TRUE(Same(Native::SwapRedBlue(na), Portable::SwapRedBlue(a)));
        ASSERT_TRUE(Same(Native::PerPixel(a.L[0], a.L[5]), Portable::PerPixel(a.L[0], a.L[5])));
        ASSERT_TRUE(Same(Native::Channels(a.L[0], a.L[1], a.L[2], a.L[3]),
                         Portable::Channels(a.L[0], a.L[1], a.L[2], a.L[3])));
        // Any 16-bit value goes in, including those above 255 * 255, so the two must agree even
        // beyond the products of two bytes.
        ASSERT_TRUE(Same(LaneBlends<Native>::Div255(na), LaneBlends<Portable>::Div255(a)));
        ASSERT_TRUE(Same(LaneBlends<Native>::Lerp(ns, nd, nw), LaneBlends<Portable>::Lerp(s, d, w)));
        ASSERT_TRUE(Same(LaneBlends<Native>::Over256(ns, nd), LaneBlends<Portable>::Over256(s, d)));
        ASSERT_TRUE(
            Same(LaneBlends<Native>::TintedOver(ns, nd, nt), LaneBlends<Portable>::TintedOver(s, d, t)));

        // Pixels in and out: widened bytes, and lanes saturated back to bytes as signed.
        const std::uint32_t pixels[2] = {static_cast<std::uint32_t>(random()),
                                         static_cast<std::uint32_t>(random())};
        ASSERT_TRUE(Same(Native::Load(pixels), Portable::Load(pixels)));
        ASSERT_TRUE(Same(Native::Widen(pixels[0], pixels[1]), Portable::Widen(pixels[0], pixels[1])));
        std::uint32_t native[2] = {0, 0}, portable[2] = {0, 0};
        // The lanes are not limited to bytes first: 256 has to be stored as 255, and 0xFF00, which
        // is -256 when signed, as 0.
        Native::Store(native, na);
        Portable::Store(portable, a);
        ASSERT_EQ(native[0], portable[0]);
        ASSERT_EQ(native[1], portable[1]);
        std::uint16_t pair[8];
        for (auto& p : pair) {
            // Kept below 32768 so that a multiplication reading the lanes as signed sees no
            // negative value.
            p = static_cast<std::uint16_t>(random() % 32768);
        }
        // Runs from 0 to 128 with both ends included, and the two weights always add up to 128. A
        // weighted pair is thus at most 32767 * 128 = 4194176, well within 32 bits.
        const int weight = static_cast<int>(random() % 129);
        ASSERT_EQ(Native::WeighPair(pair, 128 - weight, weight),
                  Portable::WeighPair(pair, 128 - weight, weight));
    }
}
