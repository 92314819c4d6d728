#pragma once

namespace Engine {

// Where content sits in a rectangle: rows upper, middle, lower; columns left, centre, right.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0, 0.5 or 1 along the axis: 0 is left (horizontal) or upper (vertical).
constexpr float AlignmentOnAxis(TextAnchor anchor, int axis) {
    int index = static_cast<int>(anchor);
    return axis == 0 ? static_cast<float>(index % 3) * 0.5f : static_cast<float>(index / 3) * 0.5f;
}

} // namespace Engine
