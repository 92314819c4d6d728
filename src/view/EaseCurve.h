#pragma once

#include "engine/math/Vector2.h"

namespace Quorvel::View {

// A curve from a start key to an end key with flat tangents at both ends: between them it follows
// 3p^2 - 2p^3 of the share p of the way, and it holds the end values outside. A curve with no keys
// (the default) gives 0 everywhere.
class EaseCurve {
public:
    EaseCurve() = default;
    // From (time, value) `start` to `end`.
    static EaseCurve InOut(Engine::Vector2 start, Engine::Vector2 end);

    bool HasKeys() const { return hasKeys; }
    float Evaluate(float time) const;

private:
    Engine::Vector2 start;
    Engine::Vector2 end;
    bool hasKeys = false;
};

} // namespace Quorvel::View
