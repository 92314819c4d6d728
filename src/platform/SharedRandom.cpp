/*
 * Draws uniform numbers from a single 64-bit Mersenne Twister. The draws share that engine, so a
 * repeated seed gives the same results only if the same calls follow in the same order.
 */
#include "platform/SharedRandom.h"

#include <chrono>
#include <cmath>

namespace Platform {
namespace {

std::uint64_t seedFromSystem() {
    try {
        std::random_device device;
        // The device gives 32 bits at a time, so two draws fill the upper and lower halves.
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source: the time is a poor seed but better than a constant one.
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
}

} // namespace

SharedRandom::SharedRandom() : engine(seedFromSystem()) {}

SharedRandom::SharedRandom(std::uint64_t seed) : engine(seed) {}

void SharedRandom::Seed(std::uint64_t seed) {
    engine.seed(seed);
}

double SharedRandom::Value() {
    // 53 random bits scaled into [0, 1): never 1, unlike some library versions of this.
    return static_cast<double>(engine() >> 11) * 0x1.0p-53;
}

int SharedRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends: Range(0, 6) draws 0 to 5. The check above keeps the
    // subtraction from overflowing.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
}

float SharedRandom::Range(float minInclusive, float maxInclusive) {
    if (!std::isfinite(minInclusive) || !std::isfinite(maxInclusive) || !(maxInclusive > minInclusive)) {
        return minInclusive;
    }
    // Computed in double because the span of two finite floats, say -3e38 to 3e38, can exceed the
    // float range.
    const double span = static_cast<double>(maxInclusive) - static_cast<double>(minInclusive);
    const auto value = static_cast<float>(static_cast<double>(minInclusive) + Value() * span);
    return value > maxInclusive ? maxInclusive : value;
}

} // namespace Platform
