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
    const Engine::Picture felt = FeltPainter::Paint(width, height);
    width = felt.Width();
    height = felt.Height();
    const int columns = (width + TILE_SIDE - 1) / TILE_SIDE;
    const int rows = (height + TILE_SIDE - 1) / TILE_SIDE;
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    std::size_t index = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column, ++index) {
            const int x0 = column * TILE_SIDE, y0 = row * TILE_SIDE;
            // One pixel of overlap with the next tile: the software renderer may leave a seam
            // between two triangles that merely touch.
            const int x1 = std::min(width, x0 + TILE_SIDE + 1), y1 = std::min(height, y0 + TILE_SIDE + 1);
            Engine::Image& image = Tile(index);
            Engine::Picture piece(x1 - x0, y1 - y0);
            for (int y = y0; y < y1; ++y) {
                std::copy_n(felt.Pixels() + static_cast<std::size_t>(y) * width + x0, x1 - x0,
                            piece.Pixels() + static_cast<std::size_t>(y - y0) * (x1 - x0));
            }
            *pictures[index] = std::move(piece);
            // Fractions of the felt's rectangle, which covers the canvas: whole pixels on screen.
            Engine::RectTransform& rect = image.Transform();
            rect.SetAnchors({x0 / w, 1.0f - y1 / h}, {x1 / w, 1.0f - y0 / h});
            rect.SetPivot({0.5f, 0.5f});
            rect.SetSizeDelta({0.0f, 0.0f});
            rect.SetAnchoredPosition({0.0f, 0.0f});
            image.Object().SetActive(true);
        }
    }
    for (std::size_t i = index; i < tiles.size(); ++i) {
        if (Engine::Image* spare = tiles[i].Get()) {
            spare->Object().SetActive(false);
        }
    }
    settle.Painted(width, height);
}

} // namespace Content
