#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// An axis-aligned rectangle: corner (X, Y) with the smallest coordinates, then its size.
struct Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;

    constexpr float XMin() const { return X; }
    constexpr float YMin() const { return Y; }
    constexpr float XMax() const { return X + Width; }
    constexpr float YMax() const { return Y + Height; }
    constexpr Vector2 Min() const { return {X, Y}; }
    constexpr Vector2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vector2 Size() const { return {Width, Height}; }
    constexpr Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
    // Edges at the minimum side are inside, those at the maximum side are not.
    constexpr bool Contains(Vector2 p) const {
        return p.X >= X && p.X < X + Width && p.Y >= Y && p.Y < Y + Height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

} // namespace Engine
