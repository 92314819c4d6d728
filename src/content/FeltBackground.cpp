#include "content/FeltBackground.h"

#include "content/SceneValues.h"
#include "content/skin/FeltPainter.h"
#include "engine/Scene.h"

namespace Content {

void FeltBackground::Awake() {
    const Engine::Screen& screen = GetScene().GetScreen();
    Paint(screen.Width(), screen.Height());
    if (Engine::Image* image = Target.Get()) {
        image->SetPicture(felt);
    }
}

void FeltBackground::Update() {
    const Engine::Screen& screen = GetScene().GetScreen();
    const int width = screen.Width(), height = screen.Height();
    if (width == paintedWidth && height == paintedHeight) {
        pendingWidth = pendingHeight = 0;
        return;
    }
    if (width != pendingWidth || height != pendingHeight) {
        pendingWidth = width;
        pendingHeight = height;
        pendingSince = Time();
        return;
    }
    if (Time() - pendingSince >= SceneValues::REPAINT_SETTLE_SECONDS) {
        Paint(width, height);
    }
}

void FeltBackground::Paint(int width, int height) {
    *felt = FeltPainter::Paint(width, height);
    paintedWidth = width;
    paintedHeight = height;
    pendingWidth = pendingHeight = 0;
    ++paintCount;
}

} // namespace Content
