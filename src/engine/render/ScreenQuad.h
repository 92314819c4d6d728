#pragma once

#include "engine/math/Vector2.h"

namespace Engine {

// A quad in output pixels (origin top left, y growing downwards), corners in the order of
// GraphicQuad (the picture's bottom left, top left, top right, bottom right), with the texture
// coordinates at those corners.
struct ScreenQuad {
    Vector2 Points[4];
    Vector2 Uv[4];
};

} // namespace Engine
