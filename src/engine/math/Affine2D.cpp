/*
 * Builds 2D maps, inverts them and reads rotation and scale back out. (A, B) and (C, D) are where
 * the unit x and y axes land, which is what both readers measure.
 */
#include "engine/math/Affine2D.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;
}

Affine2D Affine2D::FromTrs(Vector2 translation, float degrees, Vector2 scale) {
    float c = 1.0f;
    float s = 0.0f;
    if (degrees != 0.0f) {
        c = std::cos(degrees * DEGREES_TO_RADIANS);
        s = std::sin(degrees * DEGREES_TO_RADIANS);
    }
    return {c * scale.X, s * scale.X, -s * scale.Y, c * scale.Y, translation.X, translation.Y};
}

bool Affine2D::Inverse(Affine2D& out) const {
    float det = Determinant();
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
        return false;
    }
    float inv = 1.0f / det;
    Affine2D r;
    r.A = D * inv;
    r.B = -B * inv;
    r.C = -C * inv;
    r.D = A * inv;
    // The inverse must send (Tx, Ty) back to the origin.
    r.Tx = -(r.A * Tx + r.C * Ty);
    r.Ty = -(r.B * Tx + r.D * Ty);
    out = r;
    return true;
}

float Affine2D::RotationDegrees() const {
    return std::atan2(B, A) / DEGREES_TO_RADIANS;
}

Vector2 Affine2D::ScaleFactors() const {
    float sx = std::sqrt(A * A + B * B);
    // The signed determinant shows a mirrored map as a negative y scale: for scale (2, -3) it is
    // -6, and -6 / 2 = -3.
    float sy = sx > 0.0f ? Determinant() / sx : std::sqrt(C * C + D * D);
    return {sx, sy};
}

} // namespace Engine
