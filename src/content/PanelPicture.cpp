#include "content/PanelPicture.h"

#include <algorithm>
#include <cmath>

#include "content/SceneValues.h"
#include "content/skin/Painter.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Content {

namespace {
constexpr int MAX_SIDE = 2048;
}

bool PanelPicture::Measure(int& width, int& height, float& scale) const {
    const Engine::Image* image = Target.Get();
    if (image == nullptr) {
        return false;
    }
    const Engine::Canvas* canvas = image->Object().Root().GetComponent<Engine::Canvas>();
    scale = canvas != nullptr ? canvas->ScaleFactor() : 1.0f;
    const Engine::Vector2 size = image->Transform().Size() * scale;
    width = std::clamp(static_cast<int>(std::lround(size.X)), 1, MAX_SIDE);
    height = std::clamp(static_cast<int>(std::lround(size.Y)), 1, MAX_SIDE);
    return true;
}

void PanelPicture::Awake() {
    if (Engine::Image* image = Target.Get()) {
        image->SetPicture(picture);
    }
    int width = 0, height = 0;
    float scale = 1.0f;
    if (Measure(width, height, scale)) {
        Paint(width, height, scale);
    }
}

void PanelPicture::Update() {
    int width = 0, height = 0;
    float scale = 1.0f;
    if (Measure(width, height, scale) && settle.Due(width, height, Time())) {
        Paint(width, height, scale);
    }
    GetScene().RequestFrameAt(settle.DueAt());
}

void PanelPicture::Paint(int width, int height, float scale) {
    Engine::Picture canvas(width, height);
    Painter painter(canvas);
    const float edge = std::max(1.0f, EdgeWidth * scale);
    const float radius = std::min(CornerRadius * scale, 0.5f * static_cast<float>(std::min(width, height)));
    const float inset = edge * 0.5f;
    painter.FillRoundedRect({inset, inset, width - 2 * inset, height - 2 * inset}, radius, Fill);
    painter.StrokeRoundedRect({inset, inset, width - 2 * inset, height - 2 * inset}, radius - inset, edge,
                              Edge);
    *picture = std::move(canvas);
    settle.Painted(width, height);
}

} // namespace Content
