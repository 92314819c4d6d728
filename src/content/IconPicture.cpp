#include "content/IconPicture.h"

#include "content/ImagePixels.h"
#include "engine/core/Scene.h"

namespace Content {

namespace {
constexpr int MAX_SIDE = 1024;
}

bool IconPicture::Measure(int& width, int& height, float& scale) const {
    return MeasureImagePixels(Target.Get(), MAX_SIDE, width, height, scale);
}

void IconPicture::Awake() {
    if (Engine::Image* image = Target.Get()) {
        image->SetPicture(picture);
    }
    int width = 0, height = 0;
    float scale = 1.0f;
    if (Measure(width, height, scale)) {
        Paint(width, height, scale);
    }
}

void IconPicture::Repaint() {
    int width = 0, height = 0;
    float scale = 1.0f;
    if (Measure(width, height, scale)) {
        Paint(width, height, scale);
    }
}

void IconPicture::Update() {
    int width = 0, height = 0;
    float scale = 1.0f;
    if (Measure(width, height, scale) && settle.Due(width, height, Time())) {
        Paint(width, height, scale);
    }
    GetScene().RequestFrameAt(settle.DueAt());
}

void IconPicture::Paint(int width, int height, float scale) {
    Engine::Picture canvas(width, height);
    if (Draw) {
        Painter painter(canvas);
        Draw(painter, {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, scale);
    }
    *picture = std::move(canvas);
    settle.Painted(width, height);
}

} // namespace Content
