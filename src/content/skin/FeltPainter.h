#pragma once

#include "engine/render/Picture.h"

#include <cstdint>

namespace Content {

// The board's background: green felt with a soft grain and a darker rim. The same size and seed
// give the same picture.
class FeltPainter {
public:
    static constexpr int MAX_SIDE = 4096;
    // Threads that paint bands of rows at once (the calling one included).
    static constexpr int MAX_THREADS = 4;

    // Sides are kept within 1 and MAX_SIDE.
    static Engine::Picture Paint(int width, int height, std::uint32_t seed = 1);
};

} // namespace Content
