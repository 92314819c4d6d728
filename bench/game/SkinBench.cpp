/*
 * Times the painting of card pictures and of the board's felt, and the reading of felt tiles back
 * from a file. Painters and skins are set up before the timed loop, while each result is made and
 * destroyed inside it, so allocating and freeing the pixels counts. Passing the result's data
 * pointer to DoNotOptimize keeps the compiler from dropping the work. The file benchmark must
 * first paint and store the tiles it is going to read.
 */
#include "content/skin/CardFacePainter.h"
#include "content/skin/DefaultSkin.h"
#include "content/skin/FeltPainter.h"
#include "engine/render/TextRasterizer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The whole default skin (52 fronts and the back) at a typical card width.
static void BM_PaintSkin(benchmark::State& state) {
    const Content::DefaultSkin skin;
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Quorvel::Data::CardData data = skin.Build(width);
        benchmark::DoNotOptimize(data.CardBack->Pixels());
    }
}
BENCHMARK(BM_PaintSkin)->Arg(140)->Arg(80)->Arg(200)->Unit(benchmark::kMillisecond);

// The same with the ranks set in the program's font, as the game paints them.
static void BM_PaintSkinWithFont(benchmark::State& state) {
    // Declared before the skin and so destroyed after it, whatever FontText keeps of it.
    Engine::TextRasterizer font;
    const Content::DefaultSkin skin(Content::DefaultSkin::FontText(font));
    const int width = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Quorvel::Data::CardData data = skin.Build(width);
        benchmark::DoNotOptimize(data.CardBack->Pixels());
    }
}
BENCHMARK(BM_PaintSkinWithFont)->Arg(140)->Arg(70)->Unit(benchmark::kMillisecond);

static void BM_PaintOneFront(benchmark::State& state) {
    const Content::CardFacePainter painter(140);
    // The argument is cast without a check, so the numbers registered below must be valid
    // CardValue values. Renumbering that enum would change which cards are timed.
    const auto value = static_cast<Quorvel::Model::CardValue>(state.range(0));
    for (auto _ : state) {
        Engine::Picture p = painter.PaintFront(Quorvel::Model::CardColor::Spades, value);
        benchmark::DoNotOptimize(p.Pixels());
    }
}
BENCHMARK(BM_PaintOneFront)->Arg(12)->Arg(8)->Arg(11)->Unit(benchmark::kMicrosecond);

static void BM_PaintBack(benchmark::State& state) {
    const Content::CardFacePainter painter(140);
    for (auto _ : state) {
        Engine::Picture p = painter.PaintBack();
        benchmark::DoNotOptimize(p.Pixels());
    }
}
BENCHMARK(BM_PaintBack)->Unit(benchmark::kMicrosecond);

// The board background of a portrait window.
static void BM_PaintFelt(benchmark::State& state) {
    for (auto _ : state) {
        // Paints at the same size as the tile benchmarks, so their times can be set side by side.
        Engine::Picture p = Content::FeltPainter::Paint(1080, 1920);
        benchmark::DoNotOptimize(p.Pixels());
    }
}
BENCHMARK(BM_PaintFelt)->Unit(benchmark::kMillisecond);

// The same felt in the tiles the board shows.
static void BM_PaintFeltTiles(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Content::FeltPainter::Tile> tiles = Content::FeltPainter::PaintTiles(1080, 1920);
        benchmark::DoNotOptimize(tiles.data());
    }
}
BENCHMARK(BM_PaintFeltTiles)->Unit(benchmark::kMillisecond);

// The same tiles read from where the last start kept them, as a start at an unchanged size does.
static void BM_ReadKeptFeltTiles(benchmark::State& state) {
    // The process id in the name keeps two benchmark runs at the same time from writing to one
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tavorine-bench-" + std::to_string(::getpid()) + ".pixels");
    std::vector<std::uint32_t> pixels;
    // Joins the tiles into one flat list in painting order, each adding width times height pixels:
    // a tile of 256 by 256 would add 65,536. KeepTiles gets no tile bounds with it, only the size
    // of the whole felt.
    for (const Content::FeltPainter::Tile& tile : Content::FeltPainter::PaintTiles(1080, 1920)) {
        pixels.insert(pixels.end(), tile.Picture.Pixels(),
                      tile.Picture.Pixels() +
                          static_cast<std::size_t>(tile.Picture.Width()) * tile.Picture.Height());
    }
    std::string problem;
    if (!Content::FeltPainter::KeepTiles(file, 1080, 1920, 1, pixels, problem)) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        std::optional<std::vector<Content::FeltPainter::Tile>> tiles =
            Content::FeltPainter::ReadTiles(file, 1080, 1920);
        // A failed read is reported as an error and not timed as a very quick one. The loop has to
        // be left after SkipWithError, and break still leads to the removal of the file.
        if (!tiles) {
            state.SkipWithError("the kept felt was not read");
            break;
        }
        benchmark::DoNotOptimize(tiles->data());
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_ReadKeptFeltTiles)->Unit(benchmark::kMillisecond);
