#include "content/PanelPicture.h"

#include <algorithm>

#include "content/ImagePixels.h"
#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "content/skin/Painter.h"
#include "engine/core/Scene.h"

namespace Content {

namespace {
constexpr int MAX_SIDE = 2048;
}

PanelPicture& PanelPicture::AddTo(Engine::SceneObject& object, Engine::Color fill, Engine::Color edge,
                                  float cornerRadius, bool raycastTarget) {
    Engine::Image& face = UiFactory::AddImage(object, Engine::Color::White(), raycastTarget);
    PanelPicture& panel = object.AddComponent<PanelPicture>();
    panel.Target = &face;
    panel.Fill = fill;
    panel.Edge = edge;
    panel.CornerRadius = cornerRadius;
    return panel;
}

bool PanelPicture::Measure(int& width, int& height, float& scale) const {
    return MeasureImagePixels(Target.Get(), MAX_SIDE, width, height, scale);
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
