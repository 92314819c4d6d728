#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A rotation of the 3D stage as a unit quaternion (X, Y, Z the vector part, W the scalar part).
// Rotations compose by multiplication: (a * b) turns by b first, then by a. Unlike Euler angles,
// recorded rotations can be blended without the jumps of angles wrapping around.
struct Quaternion {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : X(x), Y(y), Z(z), W(w) {}

    static constexpr Quaternion Identity() { return {}; }
    // The turn by `degrees` about `axis` (any length but zero; identity for a zero axis).
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation of Euler angles in degrees as the transforms use them: about z, then x, then y.
    static Quaternion Euler(Vector3 degrees);
    static Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }

    // Euler angles in degrees, each in (-180, 180], such that Euler(result) is this rotation.
    // At a pitch of +-90 degrees the turn about z is folded into the one about y.
    Vector3 EulerAngles() const;
    // The angle in degrees, in (-180, 180], of the part of this rotation about the z axis (the
    // whole rotation when it turns about z only): what a flat rectangle can show of it.
    float TwistAboutZ() const;

    constexpr Quaternion operator*(const Quaternion& b) const {
        return {W * b.X + X * b.W + Y * b.Z - Z * b.Y, W * b.Y - X * b.Z + Y * b.W + Z * b.X,
                W * b.Z + X * b.Y - Y * b.X + Z * b.W, W * b.W - X * b.X - Y * b.Y - Z * b.Z};
    }
    // The point or direction turned by this rotation.
    Vector3 operator*(Vector3 v) const;
    friend constexpr bool operator==(const Quaternion&, const Quaternion&) = default;

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.X * b.X + a.Y * b.Y + a.Z * b.Z + a.W * b.W;
    }
    // The inverse rotation (of a unit quaternion).
    constexpr Quaternion Conjugate() const { return {-X, -Y, -Z, W}; }
    // Scaled to unit length; identity when the length is zero or not finite.
    Quaternion Normalized() const;
    // The normalised linear blend from a (t = 0) to b (t = 1), t limited to [0, 1], along the
    // shorter way round (q and -q are the same rotation).
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    // The angle in degrees of the turn that takes a to b, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
};

} // namespace Engine
