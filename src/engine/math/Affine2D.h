#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// A 2D affine map: p -> (A*x + C*y + Tx, B*x + D*y + Ty). Composes translation, rotation and scale
// of the rectangle hierarchy.
struct Affine2D {
    float A = 1.0f, B = 0.0f, C = 0.0f, D = 1.0f, Tx = 0.0f, Ty = 0.0f;

    // Translate * rotate (degrees, counter-clockwise) * scale.
    static Affine2D FromTrs(Vector2 translation, float degrees, Vector2 scale);

    constexpr Vector2 Apply(Vector2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
    constexpr Vector2 Translation() const { return {Tx, Ty}; }
    constexpr float Determinant() const { return A * D - B * C; }
    // This map after `inner`: (this * inner)(p) = this(inner(p)).
    constexpr Affine2D operator*(const Affine2D& inner) const {
        return {A * inner.A + C * inner.B,        B * inner.A + D * inner.B,
                A * inner.C + C * inner.D,        B * inner.C + D * inner.D,
                A * inner.Tx + C * inner.Ty + Tx, B * inner.Tx + D * inner.Ty + Ty};
    }
    // False (and `out` untouched) when the map collapses an axis, e.g. a scale of 0.
    bool Inverse(Affine2D& out) const;
    // Rotation (degrees) and scale of the linear part, assuming it has no shear.
    float RotationDegrees() const;
    Vector2 ScaleFactors() const;
};

} // namespace Engine
