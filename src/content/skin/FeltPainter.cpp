#include "content/skin/FeltPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <system_error>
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

// The part of Noise that one value of `b` shares.
std::uint32_t NoiseRow(std::uint32_t b, std::uint32_t seed) {
    return Hash(b + seed * 0x85ebca6bU);
}

// Noise(a, b, seed) with row = NoiseRow(b, seed).
float NoiseInRow(std::uint32_t a, std::uint32_t row) {
    return static_cast<float>(Hash(a * 0x9e3779b1U ^ row) & 0xffffU) / 32767.5f - 1.0f;
}

// Uniform in [-1, 1].
float Noise(std::uint32_t a, std::uint32_t b, std::uint32_t seed) {
    return NoiseInRow(a, NoiseRow(b, seed));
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

    // One coordinate's grid cell and smoothed place in it: what a row or a column of At shares.
    struct Step {
        int Cell = 0;
        float Fraction = 0.0f;
    };
    Step StepOf(int v) const { return {v / cell, Smooth(static_cast<float>(v % cell) / cell)}; }

    // The noise at the columns `xs` on the upper and the lower edge of the grid row `cellY`: the
    // rows of one grid row share them, and only blend them (Between).
    void Edges(int cellY, const std::vector<Step>& xs, std::vector<float>& upper,
               std::vector<float>& lower) const {
        for (std::size_t i = 0; i < xs.size(); ++i) {
            const Step x = xs[i];
            const float a = Value(x.Cell, cellY), b = Value(x.Cell + 1, cellY), c = Value(x.Cell, cellY + 1),
                        d = Value(x.Cell + 1, cellY + 1);
            upper[i] = a + (b - a) * x.Fraction;
            lower[i] = c + (d - c) * x.Fraction;
        }
    }
    static float Between(float upper, float lower, Step y) {
        return upper * (1 - y.Fraction) + lower * y.Fraction;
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

// Paints the rectangles of the felt of `width` x `height` into their pictures, shared out on a
// task runner; each picture is as large as its rectangle.
class FeltRaster {
public:
    FeltRaster(int width, int height, std::uint32_t seed)
        : width(width), height(height), seed(seed), broad(width, height, 96, seed),
          fine(width, height, 14, seed + 1) {}

    void Paint(std::vector<FeltPainter::Tile>& parts, Engine::TaskRunner& tasks) const {
        tasks.ForEach(parts.size(), [&](std::size_t i) {
            FeltPainter::Tile& part = parts[i];
            part.Picture = Engine::Picture(part.X1 - part.X0, part.Y1 - part.Y0);
            PaintPart(part.X0, part.Y0, part.X1, part.Y1, part.Picture.Pixels());
        });
    }

    // Columns [x0, x1) and rows [y0, y1) of the felt into `out`, row after row. What depends on
    // the column only is worked out once for all rows: the felt is most of the start-up's painting.
    void PaintPart(int x0, int y0, int x1, int y1, std::uint32_t* out) const {
        const float centre[3] = {0.10f, 0.43f, 0.23f};
        const float rim[3] = {0.035f, 0.22f, 0.12f};
        const float halfW = static_cast<float>(width) * 0.5f, halfH = static_cast<float>(height) * 0.5f;
        const auto columns = static_cast<std::size_t>(std::max(0, x1 - x0));
        std::vector<float> across(columns);
        std::vector<ValueNoise::Step> broadX(columns);
        std::vector<ValueNoise::Step> fineX(columns);
        for (std::size_t i = 0; i < columns; ++i) {
            const int x = x0 + static_cast<int>(i);
            const float nx = (static_cast<float>(x) + 0.5f - halfW) / halfW;
            across[i] = nx * nx * 0.8f;
            broadX[i] = broad.StepOf(x);
            fineX[i] = fine.StepOf(x);
        }
        std::vector<float> broadUpper(columns), broadLower(columns), fineUpper(columns), fineLower(columns);
        int broadCell = -1, fineCell = -1;
        for (int y = y0; y < y1; ++y) {
            const float ny = (static_cast<float>(y) + 0.5f - halfH) / halfH;
            const float down = ny * ny;
            const ValueNoise::Step broadY = broad.StepOf(y);
            const ValueNoise::Step fineY = fine.StepOf(y);
            if (broadY.Cell != broadCell) {
                broadCell = broadY.Cell;
                broad.Edges(broadCell, broadX, broadUpper, broadLower);
            }
            if (fineY.Cell != fineCell) {
                fineCell = fineY.Cell;
                fine.Edges(fineCell, fineX, fineUpper, fineLower);
            }
            const std::uint32_t grainRow = NoiseRow(static_cast<std::uint32_t>(y), seed + 7);
            for (std::size_t i = 0; i < columns; ++i) {
                const int x = x0 + static_cast<int>(i);
                const float d = std::sqrt(across[i] + down);
                const float t = std::clamp((d - 0.35f) / 1.0f, 0.0f, 1.0f);
                const float v = t * t * (3 - 2 * t);
                const float grain = NoiseInRow(static_cast<std::uint32_t>(x), grainRow);
                const float shade =
                    1.0f + 0.045f * ValueNoise::Between(broadUpper[i], broadLower[i], broadY) +
                    0.025f * ValueNoise::Between(fineUpper[i], fineLower[i], fineY) + 0.03f * grain;
                *out++ = Engine::Picture::Pack(ToByte((centre[0] + (rim[0] - centre[0]) * v) * shade),
                                               ToByte((centre[1] + (rim[1] - centre[1]) * v) * shade),
                                               ToByte((centre[2] + (rim[2] - centre[2]) * v) * shade));
            }
        }
    }

private:
    int width;
    int height;
    std::uint32_t seed;
    ValueNoise broad;
    ValueNoise fine;
};

// Bands of rows of about this many for a whole felt, so that several threads share it.
constexpr int BAND_ROWS = 128;

// The tiles painted ahead, with the size and seed they were asked for.
struct Ahead {
    int Width = 0;
    int Height = 0;
    std::uint32_t Seed = 0;
    Engine::Task<std::vector<FeltPainter::Tile>> Tiles;
};

std::mutex aheadLock;
Ahead ahead;

} // namespace

void FeltPainter::PaintAhead(Engine::TaskRunner& tasks, int width, int height, std::uint32_t seed) {
    if (tasks.Helpers() == 0) {
        return; // PaintTiles paints them when they are needed
    }
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    Engine::Task<std::vector<Tile>> painting =
        tasks.Start([width, height, seed, &tasks] { return PaintTilesNow(width, height, seed, tasks); });
    Engine::Task<std::vector<Tile>> dropped;
    const std::lock_guard<std::mutex> lock(aheadLock);
    dropped = std::move(ahead.Tiles);
    ahead = Ahead{width, height, seed, std::move(painting)};
}

std::vector<FeltPainter::Tile> FeltPainter::PaintTiles(int width, int height, std::uint32_t seed,
                                                       Engine::TaskRunner& tasks) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    Engine::Task<std::vector<Tile>> painting;
    {
        const std::lock_guard<std::mutex> lock(aheadLock);
        if (ahead.Tiles.Valid() && ahead.Width == width && ahead.Height == height && ahead.Seed == seed) {
            painting = std::move(ahead.Tiles);
        }
    }
    if (painting.Valid()) {
        return painting.Get();
    }
    return PaintTilesNow(width, height, seed, tasks);
}

std::vector<FeltPainter::Tile> FeltPainter::PaintTilesNow(int width, int height, std::uint32_t seed,
                                                          Engine::TaskRunner& tasks) {
    std::vector<Tile> tiles;
    for (int y0 = 0; y0 < height; y0 += TILE_SIDE) {
        for (int x0 = 0; x0 < width; x0 += TILE_SIDE) {
            tiles.push_back(
                Tile{x0, y0, std::min(width, x0 + TILE_SIDE + 1), std::min(height, y0 + TILE_SIDE + 1), {}});
        }
    }
    auto raster = std::make_shared<const FeltRaster>(width, height, seed);
    raster->Paint(tiles, tasks);
    // Each tile can paint itself again: the renderer keeps its texture instead of both.
    for (Tile& tile : tiles) {
        tile.Picture.SetRepaint(std::make_shared<const Engine::Picture::Repaint>(
            [raster, x0 = tile.X0, y0 = tile.Y0, x1 = tile.X1, y1 = tile.Y1](std::uint32_t* out) {
                raster->PaintPart(x0, y0, x1, y1, out);
            }));
    }
    return tiles;
}

Engine::Picture FeltPainter::Paint(int width, int height, std::uint32_t seed, Engine::TaskRunner& tasks) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    std::vector<Tile> bands;
    for (int y0 = 0; y0 < height; y0 += BAND_ROWS) {
        bands.push_back(Tile{0, y0, width, std::min(height, y0 + BAND_ROWS), {}});
    }
    FeltRaster(width, height, seed).Paint(bands, tasks);
    Engine::Picture picture(width, height);
    for (const Tile& band : bands) {
        std::copy_n(band.Picture.Pixels(),
                    static_cast<std::size_t>(band.Picture.Width()) * band.Picture.Height(),
                    picture.Pixels() + static_cast<std::size_t>(band.Y0) * width);
    }
    return picture;
}

} // namespace Content
