/*
 * Builds a two-key ease and evaluates it; InOut sets the flag without which Evaluate ignores both
 * keys.
 */
#include "view/EaseCurve.h"

namespace Quorvel::View {

EaseCurve EaseCurve::InOut(Engine::Vector2 start, Engine::Vector2 end) {
    EaseCurve curve;
    curve.start = start;
    curve.end = end;
    curve.hasKeys = true;
    return curve;
}

float EaseCurve::Evaluate(float time) const {
    if (!hasKeys) {
        return 0.0f;
    }
    float span = end.X - start.X;
    // Written as a negation so that NaN lands here too; a zero or negative span becomes a step at
    // the end time, avoiding the division below.
    if (!(span > 0.0f)) {
        return time < end.X ? start.Y : end.Y;
    }
    if (time <= start.X) {
        return start.Y;
    }
    if (time >= end.X) {
        return end.Y;
    }
    // For values 0 to 1, p = 0.25 gives 0.0625 * 2.5 = 0.15625.
    float p = (time - start.X) / span;
    return start.Y + (end.Y - start.Y) * (p * p * (3.0f - 2.0f * p));
}

} // namespace Quorvel::View
