#pragma once

#include <random>

#include "platform/Services.h"

namespace Platform {

// The game's shared uniform source: seeded from the operating system, seedable for tests.
class SharedRandom final : public IRandom {
public:
    SharedRandom();
    explicit SharedRandom(std::uint64_t seed);

    void Seed(std::uint64_t seed) override;
    double Value() override;
    int Range(int minInclusive, int maxExclusive) override;
    // minInclusive when the range is empty or either bound is not finite.
    float Range(float minInclusive, float maxInclusive) override;

private:
    std::mt19937_64 engine;
};

} // namespace Platform
