/*
 * Formats a point as text; snprintf cuts off what exceeds the 64-byte buffer.
 */
#include "engine/math/Vector2.h"

#include <cstdio>

namespace Engine {

std::string Vector2::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(X), static_cast<double>(Y));
    return text;
}

} // namespace Engine
