#include "content/skin/FeltPainter.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "platform/PixelFile.h"

namespace Content {

namespace {

// Mixes the bits so that neighbouring inputs give unrelated results. The arithmetic is unsigned,
// so overflow wraps and the same input gives the same output on every run.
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
    // Two extra columns and rows, because At also reads the grid point after the pixel's cell.
    // With width 256 and cell 96 there are 4 columns; pixel 255 lies in cell 2 and reads columns 2
    // and 3.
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
    // Maps 0 to 0 and 1 to 1 with zero slope at both ends, so the cell borders do not show as
    // creases.
    static float Smooth(float t) { return t * t * (3 - 2 * t); }
    float Value(int x, int y) const { return values[static_cast<std::size_t>(y) * columns + x]; }

    int cell;
    int columns;
    int rows;
    std::vector<float> values;
};

// Rounds to the nearest step, e.g. 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps the
// conversion to a byte in range.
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

// Tiles as PaintTiles hands them over, and whether they were read from a kept file.
struct Handed {
    std::vector<FeltPainter::Tile> Tiles;
    bool FromFile = false;
};

// The tiles painted ahead, with the size and seed they were asked for and the file they were
// looked for in.
struct Ahead {
    int Width = 0;
    int Height = 0;
    std::uint32_t Seed = 0;
    std::optional<std::filesystem::path> File;
    Engine::Task<Handed> Tiles;
};

std::mutex aheadLock;
Ahead ahead;

// What a kept felt must have been kept for: anything else is another felt.
std::uint64_t FileKey(int width, int height, std::uint32_t seed) {
    std::uint64_t key = 0xcbf29ce484222325ULL;
    for (const std::uint64_t part :
         {std::uint64_t{FeltPainter::VERSION}, std::uint64_t{FeltPainter::TILE_SIDE},
          static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), std::uint64_t{seed}}) {
        key = (key ^ part) * 0x100000001b3ULL;
        key ^= key >> 31;
    }
    return key;
}

// Each tile can paint itself again: the renderer keeps its texture instead of both.
void GiveRepaints(std::vector<FeltPainter::Tile>& tiles, const std::shared_ptr<const FeltRaster>& raster) {
    for (FeltPainter::Tile& tile : tiles) {
        tile.Picture.SetRepaint(std::make_shared<const Engine::Picture::Repaint>(
            [raster, x0 = tile.X0, y0 = tile.Y0, x1 = tile.X1, y1 = tile.Y1](std::uint32_t* out) {
                raster->PaintPart(x0, y0, x1, y1, out);
            }));
    }
}

// Whether the rows at the top and the bottom of `tile` are as the raster paints them: a felt
// painted by other code (or other floating point) than this program's differs in its grain.
bool SameEdgeRows(const FeltRaster& raster, const FeltPainter::Tile& tile) {
    const auto width = static_cast<std::size_t>(tile.X1 - tile.X0);
    std::vector<std::uint32_t> row(width);
    for (const int y : {tile.Y0, tile.Y1 - 1}) {
        raster.PaintPart(tile.X0, y, tile.X1, y + 1, row.data());
        const std::uint32_t* kept = tile.Picture.Pixels() + static_cast<std::size_t>(y - tile.Y0) * width;
        if (!std::equal(row.begin(), row.end(), kept)) {
            return false;
        }
    }
    return true;
}

} // namespace

void FeltPainter::PaintAhead(Engine::TaskRunner& tasks, int width, int height, std::uint32_t seed,
                             std::optional<std::filesystem::path> file) {
    if (tasks.Helpers() == 0) {
        return; // PaintTiles paints them when they are needed
    }
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    Engine::Task<Handed> painting = tasks.Start([width, height, seed, file, &tasks] {
        if (file) {
            if (std::optional<std::vector<Tile>> kept = ReadTiles(*file, width, height, seed)) {
                return Handed{std::move(*kept), true};
            }
        }
        return Handed{PaintTilesNow(width, height, seed, tasks), false};
    });
    Engine::Task<Handed> dropped;
    const std::lock_guard<std::mutex> lock(aheadLock);
    dropped = std::move(ahead.Tiles);
    ahead = Ahead{width, height, seed, std::move(file), std::move(painting)};
}

std::vector<FeltPainter::Tile> FeltPainter::PaintTiles(int width, int height, std::uint32_t seed,
                                                       Engine::TaskRunner& tasks,
                                                       std::optional<std::filesystem::path>* keepIn) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    Engine::Task<Handed> painting;
    std::optional<std::filesystem::path> file;
    {
        const std::lock_guard<std::mutex> lock(aheadLock);
        if (ahead.Tiles.Valid() && ahead.Width == width && ahead.Height == height && ahead.Seed == seed) {
            painting = std::move(ahead.Tiles);
            file = std::move(ahead.File);
        }
    }
    if (!painting.Valid()) {
        return PaintTilesNow(width, height, seed, tasks);
    }
    Handed handed = painting.Get();
    if (keepIn != nullptr && file && !handed.FromFile) {
        *keepIn = std::move(file);
    }
    return std::move(handed.Tiles);
}

std::vector<FeltPainter::Tile> FeltPainter::CutTiles(int width, int height) {
    std::vector<Tile> tiles;
    for (int y0 = 0; y0 < height; y0 += TILE_SIDE) {
        for (int x0 = 0; x0 < width; x0 += TILE_SIDE) {
            tiles.push_back(
                Tile{x0, y0, std::min(width, x0 + TILE_SIDE + 1), std::min(height, y0 + TILE_SIDE + 1), {}});
        }
    }
    return tiles;
}

std::vector<FeltPainter::Tile> FeltPainter::PaintTilesNow(int width, int height, std::uint32_t seed,
                                                          Engine::TaskRunner& tasks) {
    std::vector<Tile> tiles = CutTiles(width, height);
    auto raster = std::make_shared<const FeltRaster>(width, height, seed);
    raster->Paint(tiles, tasks);
    GiveRepaints(tiles, raster);
    return tiles;
}

std::size_t FeltPainter::TilePixels(int width, int height) {
    std::size_t pixels = 0;
    for (const Tile& tile : CutTiles(std::clamp(width, 1, MAX_SIDE), std::clamp(height, 1, MAX_SIDE))) {
        pixels += static_cast<std::size_t>(tile.X1 - tile.X0) * static_cast<std::size_t>(tile.Y1 - tile.Y0);
    }
    return pixels;
}

std::optional<std::vector<FeltPainter::Tile>>
FeltPainter::ReadTiles(const std::filesystem::path& file, int width, int height, std::uint32_t seed) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    std::vector<Tile> tiles = CutTiles(width, height);
    std::vector<std::span<std::uint32_t>> parts;
    parts.reserve(tiles.size());
    for (Tile& tile : tiles) {
        tile.Picture = Engine::Picture(tile.X1 - tile.X0, tile.Y1 - tile.Y0);
        parts.emplace_back(tile.Picture.Pixels(),
                           static_cast<std::size_t>(tile.Picture.Width()) * tile.Picture.Height());
    }
    if (!Platform::PixelFile::Read(file, FileKey(width, height, seed), parts)) {
        return std::nullopt;
    }
    auto raster = std::make_shared<const FeltRaster>(width, height, seed);
    // The first and the last tile's edges, and a middle one's.
    for (const std::size_t index : {std::size_t{0}, tiles.size() / 2, tiles.size() - 1}) {
        if (!SameEdgeRows(*raster, tiles[index])) {
            return std::nullopt;
        }
    }
    GiveRepaints(tiles, raster);
    return tiles;
}

bool FeltPainter::KeepTiles(const std::filesystem::path& file, int width, int height, std::uint32_t seed,
                            const std::vector<std::uint32_t>& pixels, std::string& problem) {
    width = std::clamp(width, 1, MAX_SIDE);
    height = std::clamp(height, 1, MAX_SIDE);
    if (pixels.size() != TilePixels(width, height)) {
        problem =
            "the pixels are not those of a felt of " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    return Platform::PixelFile::Write(file, FileKey(width, height, seed), pixels, problem);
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
