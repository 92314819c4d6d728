#include "content/FeltBackground.h"

#include <algorithm>
#include <string>

#include "content/SceneValues.h"
#include "content/skin/FeltPainter.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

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
    GetScene().RequestFrameAt(settle.DueAt());
}

Engine::Image& FeltBackground::Tile(std::size_t index) {
    while (tiles.size() <= index) {
        Engine::SceneObject& object =
            GetScene().CreateObject("FeltTile" + std::to_string(tiles.size()), &Object());
        Engine::Image& image = object.AddComponent<Engine::Image>();
        image.SetRaycastTarget(false);
        pictures.push_back(std::make_shared<Engine::Picture>());
        image.SetPicture(pictures.back());
        tiles.emplace_back(&image);
    }
    return *tiles[index];
}

void FeltBackground::Paint(int width, int height) {
    std::vector<FeltPainter::Tile> painted = FeltPainter::PaintTiles(width, height, 1, GetScene().Tasks());
    // The tiles cover the felt: the last one ends at its lower right corner.
    width = painted.back().X1;
    height = painted.back().Y1;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    for (std::size_t index = 0; index < painted.size(); ++index) {
        FeltPainter::Tile& tile = painted[index];
        Engine::Image& image = Tile(index);
        *pictures[index] = std::move(tile.Picture);
        // Fractions of the felt's rectangle, which covers the canvas: whole pixels on screen.
        Engine::RectTransform& rect = image.Transform();
        rect.SetAnchors({tile.X0 / w, 1.0f - tile.Y1 / h}, {tile.X1 / w, 1.0f - tile.Y0 / h});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({0.0f, 0.0f});
        rect.SetAnchoredPosition({0.0f, 0.0f});
        image.Object().SetActive(true);
    }
    for (std::size_t i = painted.size(); i < tiles.size(); ++i) {
        if (Engine::Image* spare = tiles[i].Get()) {
            spare->Object().SetActive(false);
        }
    }
    settle.Painted(width, height);
}

} // namespace Content
