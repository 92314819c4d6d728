#pragma once

#include <array>
#include <cstdint>

namespace Quorvel::Controller {

// Knuth's subtractive generator (the ran3 form), reproduced bit for bit so that a seed always
// gives the same deal on every machine and in every saved game.
class SeededRandom {
public:
    explicit SeededRandom(std::int32_t seed);

    // The next raw value, 0 <= r < 2147483647.
    std::int32_t InternalSample();
    // InternalSample scaled to [0, 1).
    double Sample();
    // An integer in [minValue, maxValue); one raw draw per call. maxValue - minValue must not
    // exceed 2147483647.
    std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);

    static constexpr std::int32_t MBIG = 2147483647;
    static constexpr std::int32_t MSEED = 161803398;

private:
    std::array<std::int32_t, 56> seedArray{};
    int inext = 0;
    int inextp = 21;
};

} // namespace Quorvel::Controller
