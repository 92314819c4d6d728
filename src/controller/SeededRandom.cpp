/*
 * Produces a repeatable stream of numbers from a seed. The constructor fills slots 1 to 55 of a
 * table and stirs them four times; each draw then subtracts one slot from another and stores the
 * result back, so every draw alters later ones. Sample and Next use one draw each, which makes the
 * number and order of calls part of the result.
 */
#include "controller/SeededRandom.h"

#include <limits>

namespace Quorvel::Controller {
namespace {

// The generator is defined on wrapping 32-bit arithmetic.
std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

SeededRandom::SeededRandom(std::int32_t seed) {
    // Seeds 5 and -5 give the same stream. The minimum is tested first because negating it would
    // overflow.
    std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    std::int32_t mj = wrapSub(MSEED, subtraction);
    seedArray[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        // 21 and 55 share no factor, so the steps 21, 42, 8 and so on fill slots 1 to 54 once
        // each.
        int ii = (21 * i) % 55;
        seedArray[static_cast<std::size_t>(ii)] = mk;
        mk = wrapSub(mj, mk);
        if (mk < 0) {
            mk = wrapAdd(mk, MBIG);
        }
        mj = seedArray[static_cast<std::size_t>(ii)];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            auto& entry = seedArray[static_cast<std::size_t>(i)];
            entry = wrapSub(entry, seedArray[static_cast<std::size_t>(1 + (i + 30) % 55)]);
            if (entry < 0) {
                entry = wrapAdd(entry, MBIG);
            }
        }
    }
    inext = 0;
    inextp = 21;
}

std::int32_t SeededRandom::InternalSample() {
    // Wraps to 1, since slot 0 takes no part.
    if (++inext >= 56) {
        inext = 1;
    }
    if (++inextp >= 56) {
        inextp = 1;
    }
    std::int32_t r =
        wrapSub(seedArray[static_cast<std::size_t>(inext)], seedArray[static_cast<std::size_t>(inextp)]);
    // Keeps r below MBIG, and so Sample below 1.
    if (r == MBIG) {
        --r;
    }
    if (r < 0) {
        r = wrapAdd(r, MBIG);
    }
    seedArray[static_cast<std::size_t>(inext)] = r;
    return r;
}

double SeededRandom::Sample() {
    return InternalSample() * (1.0 / MBIG);
}

std::int32_t SeededRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    double range = static_cast<double>(maxValue) - static_cast<double>(minValue);
    return static_cast<std::int32_t>(Sample() * range) + minValue;
}

} // namespace Quorvel::Controller
