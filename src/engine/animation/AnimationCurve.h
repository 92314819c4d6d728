#pragma once

#include <vector>

namespace Engine {

// A curve through keys (time, value) with a slope on each side, evaluated with cubic Hermite
// segments; before the first key and after the last it holds the end values. Flights and timing
// helpers use it to turn progress into distance.
class AnimationCurve {
public:
    struct Key {
        float Time;
        float Value;
        float InTangent = 0.0f;
        float OutTangent = 0.0f;
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    // From (t0, v0) to (t1, v1) with flat ends: 3p^2 - 2p^3 between them.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return keys; }

private:
    std::vector<Key> keys;
};

} // namespace Engine
