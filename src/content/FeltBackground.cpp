/*
 * Keeps the felt painted at the window's size by laying painted tiles over a pool of image
 * objects. Awake paints at once, and Update paints again when the settle timer says that a new
 * size is due. Paint fetches the tiles, queues the saving of the felt if a file was named, moves
 * the pixels into the pool and hides the images left over. `tiles` and `pictures` grow together,
 * and the same index in both belongs to one tile.
 */
#include "content/FeltBackground.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "content/SceneValues.h"
#include "content/skin/FeltPainter.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "platform/Log.h"

namespace Content {

void FeltBackground::Awake() {
    const Engine::Screen& screen = GetScene().GetScreen();
    Paint(screen.Width(), screen.Height());
}

void FeltBackground::Update() {
    const Engine::Screen& screen = GetScene().GetScreen();
    if (settle.Due(screen.Width(), screen.Height(), Time())) {
        Paint(screen.Width(), screen.Height());
    }
    // Asked for on each update, so that a frame comes when the wait is over even if nothing else
    // calls for one.
    GetScene().RequestFrameAt(settle.DueAt());
}

Engine::Image& FeltBackground::Tile(std::size_t index) {
    while (tiles.size() <= index) {
        Engine::SceneObject& object =
            GetScene().CreateObject("FeltTile" + std::to_string(tiles.size()), &Object());
        Engine::Image& image = object.AddComponent<Engine::Image>();
        image.SetRaycastTarget(false);
        // The image and `pictures` share this object, so Paint can swap the pixels in place
        // without setting the picture again.
        pictures.push_back(std::make_shared<Engine::Picture>());
        image.SetPicture(pictures.back());
        tiles.emplace_back(&image);
    }
    return *tiles[index];
}

void FeltBackground::KeepLater(const std::filesystem::path& file, int width, int height,
                               const std::vector<FeltPainter::Tile>& painted) {
    // The felt is kept for the next start after the first picture, a tile a piece: painted again
    // from each tile's repaint, since the renderer may have let the tiles' own pixels go by then.
    struct Keeping {
        std::vector<std::uint32_t> Pixels;
        std::size_t Filled = 0;
    };
    auto keeping = std::make_shared<Keeping>();
    keeping->Pixels.resize(FeltPainter::TilePixels(width, height));
    std::size_t offset = 0;
    for (const FeltPainter::Tile& tile : painted) {
        const auto size =
            static_cast<std::size_t>(tile.X1 - tile.X0) * static_cast<std::size_t>(tile.Y1 - tile.Y0);
        std::shared_ptr<const Engine::Picture::Repaint> repaint = tile.Picture.RepaintOf();
        // Giving up here leaves the pieces already queued to run, but the write below is never
        // queued, so no partial felt reaches the file.
        if (!repaint || offset + size > keeping->Pixels.size()) {
            return;
        }
        GetScene().Later([keeping, repaint = std::move(repaint), offset, size] {
            (*repaint)(keeping->Pixels.data() + offset);
            keeping->Filled += size;
        });
        offset += size;
    }
    GetScene().Later([keeping, file, width, height] {
        std::string problem;
        // Writes just a complete buffer: every piece must have added its size by now.
        if (keeping->Filled != keeping->Pixels.size()) {
            return;
        }
        if (!FeltPainter::KeepTiles(file, width, height, 1, keeping->Pixels, problem)) {
            Platform::Log::Info("FeltBackground.KeepLater - felt not kept : " + problem);
        }
    });
}

void FeltBackground::Paint(int width, int height) {
    std::optional<std::filesystem::path> keepIn;
    std::vector<FeltPainter::Tile> painted =
        FeltPainter::PaintTiles(width, height, 1, GetScene().Tasks(), &keepIn);
    // The tiles cover the felt: the last one ends at its lower right corner.
    width = painted.back().X1;
    height = painted.back().Y1;
    // Must come before the loop below, which moves the pictures out of `painted`; KeepLater still
    // needs them to get each tile's repaint.
    if (keepIn) {
        KeepLater(*keepIn, width, height, painted);
    }
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (std::size_t index = 0; index < painted.size(); ++index) {
        FeltPainter::Tile& tile = painted[index];
        Engine::Image& image = Tile(index);
        *pictures[index] = std::move(tile.Picture);
        // Fractions of the felt's rectangle, which covers the canvas: whole pixels on screen.
        Engine::RectTransform& rect = image.Transform();
        // Tile rows count from the top, anchors from the bottom. On an 800 x 600 felt, a tile from
        // (200, 0) to (400, 150) gets the anchors (0.25, 0.75) and (0.5, 1).
        rect.SetAnchors({tile.X0 / w, 1.0f - tile.Y1 / h}, {tile.X1 / w, 1.0f - tile.Y0 / h});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        image.Object().SetActive(true);
    }
    // After a smaller paint the surplus images are hidden, not destroyed: going from 9 tiles to 6
    // hides 6, 7 and 8, and a later larger paint switches them on again.
    for (std::size_t i = painted.size(); i < tiles.size(); ++i) {
        if (Engine::Image* spare = tiles[i].Get()) {
            spare->Object().SetActive(false);
        }
    }
    settle.Painted(width, height);
}

} // namespace Content
