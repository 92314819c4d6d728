/*
 * Measures the target image, has the derived class paint a canvas of that size, and moves the
 * result into the picture shared with the image. Awake paints at once; Update paints again only
 * when `settle` says a new size is due.
 */
#include "content/ImagePicture.h"

#include "content/ImagePixels.h"
#include "engine/core/Scene.h"

namespace Content {

bool ImagePicture::Measure(int& width, int& height, float& scale) const {
    return MeasureImagePixels(Target.Get(), maxSide, width, height, scale);
}

void ImagePicture::Awake() {
    if (Engine::Image* image = Target.Get()) {
        image->SetPicture(picture);
    }
    Repaint();
}

void ImagePicture::Repaint() {
    int width = 0, height = 0;
    float scale = 1.0f;
    if (Measure(width, height, scale)) {
        Paint(width, height, scale);
    }
}

void ImagePicture::Update() {
    int width = 0, height = 0;
    float scale = 1.0f;
    if (Measure(width, height, scale) && settle.Due(width, height, Time())) {
        Paint(width, height, scale);
    }
    GetScene().RequestFrameAt(settle.DueAt());
}

void ImagePicture::Paint(int width, int height, float scale) {
    // Painted aside, then moved into the same Picture object the image was given in Awake, so that
    // pointer stays good.
    Engine::Picture canvas(width, height);
    PaintPicture(canvas, scale);
    *picture = std::move(canvas);
    settle.Painted(width, height);
}

} // namespace Content
