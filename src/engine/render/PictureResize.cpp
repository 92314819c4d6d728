/*
 * Resizes pictures by averaging areas, one axis at a time. The helper coverage works out once per
 * axis which source cells lie under each target cell and with what share; Area then combines the
 * column and row tables for each target pixel. Colours are summed multiplied by alpha and divided
 * by the summed alpha at the end. FitWithin touches no pixels: it only finds a size, which can
 * then be given to Area.
 */
#include "engine/render/PictureResize.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {

struct Tap {
    int Index;
    float Weight;
};

// For each of `target` cells, the source cells it covers and how much of each, summing to one.
std::vector<std::vector<Tap>> coverage(int source, int target) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(target));
    // Source cells per target cell. From 5 cells to 2 it is 2.5: target 0 takes cells 0 and 1 at
    // 0.4 each and cell 2 at 0.2, and target 1 takes the other part of cell 2 at 0.2 and cells 3
    // and 4 at 0.4. When enlarging, it is below one and a source cell serves several targets.
    const double scale = static_cast<double>(source) / target;
    for (int i = 0; i < target; ++i) {
        const double start = i * scale;
        const double end = (i + 1) * scale;
        const int first = static_cast<int>(std::floor(start));
        // Rounding may push the end slightly past the source; the minimum keeps each index valid
        // for Picture::At.
        const int last = std::min(source, static_cast<int>(std::ceil(end)));
        for (int j = first; j < last; ++j) {
            const double covered = std::min(end, j + 1.0) - std::max(start, static_cast<double>(j));
            if (covered > 0.0) {
                taps[static_cast<std::size_t>(i)].push_back({j, static_cast<float>(covered / scale)});
            }
        }
    }
    return taps;
}

} // namespace

Picture PictureResize::Area(const Picture& source, int width, int height) {
    if (source.Width() <= 0 || source.Height() <= 0 || width <= 0 || height <= 0) {
        return {};
    }
    const auto columns = coverage(source.Width(), width);
    const auto rows = coverage(source.Height(), height);
    Picture result(width, height);
    // One target row at a time: the source rows it covers, each first shrunk across.
    std::vector<float> across(static_cast<std::size_t>(width) * 4);
    // Gathers one target row and is cleared for each; `across` needs no clearing, as every source
    // row overwrites it in full.
    std::vector<float> sum(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        std::fill(sum.begin(), sum.end(), 0.0f);
        for (const Tap& row : rows[static_cast<std::size_t>(y)]) {
            for (int x = 0; x < width; ++x) {
                float r = 0, g = 0, b = 0, a = 0;
                for (const Tap& column : columns[static_cast<std::size_t>(x)]) {
                    const std::uint32_t p = source.At(column.Index, row.Index);
                    // Half an opaque red pixel and half a fully transparent one give an alpha sum
                    // of 127.5 and a red sum of 255 x 127.5. Dividing restores red 255, with alpha
                    // rounded to 128.
                    const float alpha = Picture::Alpha(p) * column.Weight;
                    r += Picture::Red(p) * alpha;
                    g += Picture::Green(p) * alpha;
                    b += Picture::Blue(p) * alpha;
                    a += alpha;
                }
                float* out = &across[static_cast<std::size_t>(x) * 4];
                out[0] = r;
                out[1] = g;
                out[2] = b;
                out[3] = a;
            }
            for (std::size_t i = 0; i < sum.size(); ++i) {
                sum[i] += across[i] * row.Weight;
            }
        }
        for (int x = 0; x < width; ++x) {
            const float* s = &sum[static_cast<std::size_t>(x) * 4];
            auto channel = [](float v) {
                return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            // Without this test a wholly transparent area would divide zero by zero.
            result.At(x, y) = s[3] > 0.0f ? Picture::Pack(channel(s[0] / s[3]), channel(s[1] / s[3]),
                                                          channel(s[2] / s[3]), channel(s[3]))
                                          : 0u;
        }
    }
    return result;
}

void PictureResize::FitWithin(int sourceWidth, int sourceHeight, int maxWidth, int maxHeight, int& width,
                              int& height) {
    width = std::max(1, sourceWidth);
    height = std::max(1, sourceHeight);
    // The 1.0 forbids enlarging, and the tighter side decides: 800 x 600 within 400 x 400 gives
    // 0.5, so 400 x 300.
    const double scale =
        std::min({1.0, static_cast<double>(maxWidth) / width, static_cast<double>(maxHeight) / height});
    if (scale < 1.0) {
        // A thin picture could round to nothing: 1000 x 2 within 100 x 100 has a height of 0.2,
        // which is raised to 1.
        width = std::max(1, static_cast<int>(std::lround(width * scale)));
        height = std::max(1, static_cast<int>(std::lround(height * scale)));
    }
}

} // namespace Engine
