#pragma once

#include <cmath>

namespace Engine {

// A point or direction of the 3D stage (left-handed: x right, y up, z away from the viewer).
struct Vector3 {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vector3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    constexpr Vector3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    constexpr Vector3 operator-() const { return {-X, -Y, -Z}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    friend constexpr bool operator==(Vector3, Vector3) = default;

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
    }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.X * b.X, a.Y * b.Y, a.Z * b.Z}; }
    constexpr float SqrLength() const { return Dot(*this, *this); }
    float Length() const { return std::sqrt(Dot(*this, *this)); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // a at t = 0, b at t = 1; t is not limited.
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    // From `current` toward `target` by at most `maxStep`, landing exactly on the target when it
    // is nearer than that (a negative step moves away).
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
        Vector3 to = target - current;
        float squared = to.SqrLength();
        if (squared == 0.0f || (maxStep >= 0.0f && squared <= maxStep * maxStep)) {
            return target;
        }
        return current + to * (maxStep / std::sqrt(squared));
    }
};

} // namespace Engine
