#pragma once

#include <cmath>
#include <string>

namespace Engine {

// A point or a size in 2D. In the interface, world positions are screen pixels, origin bottom left.
struct Vector2 {
    float X = 0.0f;
    float Y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : X(x), Y(y) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }

    constexpr float& operator[](int axis) { return axis == 0 ? X : Y; }
    constexpr float operator[](int axis) const { return axis == 0 ? X : Y; }

    constexpr Vector2 operator+(Vector2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vector2 operator-() const { return {-X, -Y}; }
    constexpr Vector2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr Vector2 operator/(float s) const { return {X / s, Y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    friend constexpr bool operator==(Vector2, Vector2) = default;

    // Component-wise product, as for scaling a size by a factor per axis.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.X * b.X, a.Y * b.Y}; }
    // a at t = 0, b at t = 1; t is not limited.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    constexpr float SqrLength() const { return X * X + Y * Y; }
    float Length() const { return std::sqrt(X * X + Y * Y); }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // From `current` toward `target` by at most `maxStep`, landing exactly on the target when it
    // is nearer than that (a negative step moves away).
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxStep) {
        Vector2 to = target - current;
        float squared = to.SqrLength();
        if (squared == 0.0f || (maxStep >= 0.0f && squared <= maxStep * maxStep)) {
            return target;
        }
        return current + to * (maxStep / std::sqrt(squared));
    }

    // "(x, y)" with two decimals, the form log lines use for points.
    std::string ToString() const;
};

} // namespace Engine
