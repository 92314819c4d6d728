#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Picture.h"
#include "engine/Ref.h"

namespace Content {

// The felt behind the board, painted at the window's size in pixels so that its grain stays
// sharp, and painted again once the window has kept a new size for a moment.
//
// It is shown as a grid of tiles under its own rectangle (stretched over the canvas), not as one
// picture: SDL's software renderer overflows on a textured triangle that covers a large window
// and crashes, and small tiles keep every triangle far from that.
class FeltBackground final : public Engine::Behaviour {
public:
    static constexpr int TILE_SIDE = 256;

    int PaintedWidth() const { return paintedWidth; }
    int PaintedHeight() const { return paintedHeight; }
    int PaintCount() const { return paintCount; }
    // The tiles shown now, in rows from the top, left to right.
    const std::vector<Engine::Ref<Engine::Image>>& Tiles() const { return tiles; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Paint(int width, int height);
    Engine::Image& Tile(std::size_t index);

    std::vector<Engine::Ref<Engine::Image>> tiles;
    std::vector<std::shared_ptr<Engine::Picture>> pictures;
    int paintedWidth = 0;
    int paintedHeight = 0;
    int pendingWidth = 0;
    int pendingHeight = 0;
    double pendingSince = 0.0;
    int paintCount = 0;
};

} // namespace Content
