#include "content/skin/FeltPainter.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Content {

namespace {

std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Uniform in [-1, 1].
float Noise(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    return static_cast<float>(Hash(a * 0x9e3779b1U ^ Hash(b + seed * 0x85ebca6bU)) & 0xffffU) / 32767.5f -
           1.0f;
}

// Value noise on a grid of `cell` pixels, smoothly interpolated.
class ValueNoise {
public:
    ValueNoise(int width, int height, int cell, std::uint32_t seed)
        : cell(cell), columns(width / cell + 2), rows(height / cell + 2),
          values(static_cast<std::size_t>(columns) * rows) {
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) {
                values[static_cast<std::size_t>(y) * columns + x] =
                    Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed);
            }
        }
    }

    float At(int x, int y) const {
        const int gx = x / cell, gy = y / cell;
        const float fx = Smooth(static_cast<float>(x % cell) / cell),
                    fy = Smooth(static_cast<float>(y % cell) / cell);
        const float a = Value(gx, gy), b = Value(gx + 1, gy), c = Value(gx, gy + 1),
                    d = Value(gx + 1, gy + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

private:
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Value(int x, int y) const { return values[static_cast<std::size_t>(y) * columns + x]; }

    int cell;
    int columns;
    int rows;
    std::vector<float> values;
};

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The felt painted ahead, with the size and seed it was asked for.
struct Ahead {
    int Width = 0;
    int Height = 0;
    std::uint32_t Seed = 0;
    std::future<Engine::Picture> Picture;
};

std::mutex aheadLock;
Ahead ahead;

} // namespace

void FeltPainter::PaintAhead(int width, int height, std::uint32_t seed) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    std::future<Engine::Picture> painting;
    try {
        painting = std::async(std::launch::async, [=] { return PaintNow(width, height, seed); });
    } catch (const std::system_error&) {
        return; // no thread to be had: Paint paints it when it is needed
    }
    std::future<Engine::Picture> dropped;
    const std::lock_guard<std::mutex> lock(aheadLock);
    dropped = std::move(ahead.Picture);
    ahead = Ahead{width, height, seed, std::move(painting)};
}

Engine::Picture FeltPainter::Paint(int width, int height, std::uint32_t seed) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    std::future<Engine::Picture> painting;
    {
        const std::lock_guard<std::mutex> lock(aheadLock);
        if (ahead.Picture.valid() && ahead.Width == width && ahead.Height == height && ahead.Seed == seed) {
            painting = std::move(ahead.Picture);
        }
    }
    if (painting.valid()) {
        return painting.get();
    }
    return PaintNow(width, height, seed);
}

Engine::Picture FeltPainter::PaintNow(int width, int height, std::uint32_t seed) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    Engine::Picture picture(width, height);
    const ValueNoise broad(width, height, 96, seed);
    const ValueNoise fine(width, height, 14, seed + 1);
    const float centre[3] = {0.10f, 0.43f, 0.23f};
    const float rim[3] = {0.035f, 0.22f, 0.12f};
    const float halfW = static_cast<float>(width) * 0.5f, halfH = static_cast<float>(height) * 0.5f;
    // Rows in bands on a few threads: the felt at screen size is on the way to the first frame.
    auto paintRows = [&](int fromRow, int toRow) {
        for (int y = fromRow; y < toRow; ++y) {
            const float ny = (static_cast<float>(y) + 0.5f - halfH) / halfH;
            for (int x = 0; x < width; ++x) {
                const float nx = (static_cast<float>(x) + 0.5f - halfW) / halfW;
                const float d = std::sqrt(nx * nx * 0.8f + ny * ny);
                const float t = std::clamp((d - 0.35f) / 1.0f, 0.0f, 1.0f);
                const float v = t * t * (3 - 2 * t);
                const float grain =
                    Noise(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), seed + 7);
                const float shade = 1.0f + 0.045f * broad.At(x, y) + 0.025f * fine.At(x, y) + 0.03f * grain;
                picture.At(x, y) =
                    Engine::Picture::Pack(ToByte((centre[0] + (rim[0] - centre[0]) * v) * shade),
                                          ToByte((centre[1] + (rim[1] - centre[1]) * v) * shade),
                                          ToByte((centre[2] + (rim[2] - centre[2]) * v) * shade));
            }
        }
    };
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MAX_THREADS);
    const int rowsPerBand = (height + bands - 1) / bands;
    std::vector<std::thread> helpers;
    helpers.reserve(static_cast<std::size_t>(bands));
    for (int band = 1; band < bands && band * rowsPerBand < height; ++band) {
        const int from = band * rowsPerBand, to = std::min(height, (band + 1) * rowsPerBand);
        try {
            helpers.emplace_back(paintRows, from, to);
        } catch (const std::system_error&) {
            paintRows(from, to); // no thread to be had: this one paints the band
        }
    }
    paintRows(0, std::min(height, rowsPerBand));
    for (std::thread& helper : helpers) {
        helper.join();
    }
    return picture;
}

} // namespace Content
