#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "content/RepaintSettle.h"
#include "content/SceneValues.h"
#include "content/skin/FeltPainter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"

namespace Content {

// The felt behind the board, painted at the window's size in pixels so that its grain stays
// sharp, and painted again once the window has kept a new size for a moment.
//
// It is shown as a grid of tiles under its own rectangle (stretched over the canvas), not as one
// picture: SDL's software renderer overflows on a textured triangle that covers a large window
// and crashes, and small tiles keep every triangle far from that. The painter paints the tiles.
class FeltBackground final : public Engine::Behaviour {
public:
    int PaintedWidth() const { return settle.PaintedWidth(); }
    int PaintedHeight() const { return settle.PaintedHeight(); }
    int PaintCount() const { return settle.PaintCount(); }
    // The tiles shown now, in rows from the top, left to right.
    const std::vector<Engine::Ref<Engine::Image>>& Tiles() const { return tiles; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Paint(int width, int height);
    // Writes the felt just painted to `file` for the next start, as work after the first picture.
    void KeepLater(const std::filesystem::path& file, int width, int height,
                   const std::vector<FeltPainter::Tile>& painted);
    Engine::Image& Tile(std::size_t index);

    std::vector<Engine::Ref<Engine::Image>> tiles;
    std::vector<std::shared_ptr<Engine::Picture>> pictures;
    RepaintSettle settle{SceneValues::REPAINT_SETTLE_SECONDS};
};

} // namespace Content
