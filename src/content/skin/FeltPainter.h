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

    // Sides are kept within 1 and MAX_SIDE. A picture painted ahead at the same size and seed is
    // handed over (waited for if still being painted) instead of painting it again.
    static Engine::Picture Paint(int width, int height, std::uint32_t seed = 1);

    // Starts painting the felt of that size on a thread of its own and returns at once, e.g. while
    // the window is being opened; the next Paint of that size and seed takes it. A felt painted
    // ahead before and not taken is dropped.
    static void PaintAhead(int width, int height, std::uint32_t seed = 1);

private:
    static Engine::Picture PaintNow(int width, int height, std::uint32_t seed);
};

} // namespace Content
