#pragma once

#include <vector>

#include "content/ImagePicture.h"

namespace Content {

// The statistics panel's picture of the latest games, painted from the game manager's record: a
// strip of won and lost marks (oldest at the left, empty slots for games not yet played) or a
// chart of the win rate over those games, with the half-way line.
class StatisticsPicture final : public ImagePicture {
public:
    enum class Kind { Strip, Chart };

    StatisticsPicture() : ImagePicture(MAX_SIDE) {}

    Kind Shows = Kind::Strip;

private:
    static constexpr int MAX_SIDE = 2048;
    void PaintPicture(Engine::Picture& canvas, float scale) override;
};

} // namespace Content
