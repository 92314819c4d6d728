#include "engine/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float DEGREES_TO_RADIANS = std::numbers::pi_v<float> / 180.0f;
constexpr float RADIANS_TO_DEGREES = 180.0f / std::numbers::pi_v<float>;

// A half turn either way (within rounding) is shown as 180, and rounding noise around 0 as 0, so that angles
// read back unchanged.
// Takes an angle in [-360, 360].
float Tidy(float degrees) {
    if (degrees > 180.0f) {
        degrees -= 360.0f;
    } else if (degrees < -180.0f) {
        degrees += 360.0f;
    }
    if (std::fabs(degrees) < 1e-5f) {
        return 0.0f;
    }
    if (std::fabs(degrees) > 179.9999f) {
        return 180.0f;
    }
    return degrees;
}
} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float length = axis.Length();
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return Identity();
    }
    float half = degrees * DEGREES_TO_RADIANS * 0.5f;
    float s = std::sin(half) / length;
    return {axis.X * s, axis.Y * s, axis.Z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 degrees) {
    // Ry * Rx * Rz: z is applied first.
    return AngleAxis(degrees.Y, {0, 1, 0}) * AngleAxis(degrees.X, {1, 0, 0}) *
           AngleAxis(degrees.Z, {0, 0, 1});
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // The matrix entries that the z-x-y order leaves simple (row, column).
    float m12 = 2.0f * (q.Y * q.Z - q.W * q.X);        // -sin x
    float m02 = 2.0f * (q.X * q.Z + q.W * q.Y);        // sin y cos x
    float m22 = 1.0f - 2.0f * (q.X * q.X + q.Y * q.Y); // cos y cos x
    float m10 = 2.0f * (q.X * q.Y + q.W * q.Z);        // cos x sin z
    float m11 = 1.0f - 2.0f * (q.X * q.X + q.Z * q.Z); // cos x cos z
    float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        float m00 = 1.0f - 2.0f * (q.Y * q.Y + q.Z * q.Z);
        float m20 = 2.0f * (q.X * q.Z - q.W * q.Y);
        y = std::atan2(-m20, m00);
    }
    return {Tidy(x * RADIANS_TO_DEGREES), Tidy(y * RADIANS_TO_DEGREES), Tidy(z * RADIANS_TO_DEGREES)};
}

float Quaternion::TwistAboutZ() const {
    if (Z == 0.0f && W == 0.0f) {
        return 0.0f; // a half turn about an axis in the xy plane has no part about z
    }
    return Tidy(2.0f * std::atan2(Z, W) * RADIANS_TO_DEGREES);
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v + 2w (u x v) + 2 u x (u x v), u the vector part.
    Vector3 u{X, Y, Z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * W + Vector3::Cross(u, t);
}

Quaternion Quaternion::Normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return Identity();
    }
    float inv = 1.0f / length;
    return {X * inv, Y * inv, Z * inv, W * inv};
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float u = 1.0f - t;
    float v = t * sign;
    return Quaternion{a.X * u + b.X * v, a.Y * u + b.Y * v, a.Z * u + b.Z * v, a.W * u + b.W * v}
        .Normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // From the turn between them, with atan2: acos of a dot product near 1 loses small angles.
    Quaternion d = a.Normalized().Conjugate() * b.Normalized();
    float vector = std::sqrt(d.X * d.X + d.Y * d.Y + d.Z * d.Z);
    return 2.0f * std::atan2(vector, std::fabs(d.W)) * RADIANS_TO_DEGREES;
}

} // namespace Engine
