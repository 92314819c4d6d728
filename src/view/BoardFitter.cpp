#include "view/BoardFitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"

namespace Quorvel::View {

float BoardFitter::FrameWidth(float safeAreaPixels, float scaleFactor) const {
    if (scaleFactor <= 0.0f) {
        return MaxFrameWidth;
    }
    return std::min(MaxFrameWidth, safeAreaPixels / scaleFactor);
}

void BoardFitter::Fit() {
    Engine::Canvas* canvas = BoardCanvas.Get();
    if (canvas == nullptr) {
        return;
    }
    const Engine::Screen& screen = GetScene().GetScreen();
    const Engine::Vector2 reference = ReferenceResolution;
    const bool wider =
        static_cast<float>(screen.Width()) * reference.Y > static_cast<float>(screen.Height()) * reference.X;
    canvas->SetMatchWidthOrHeight(wider ? 1.0f : 0.0f);
    if (Engine::RectTransform* frame = BoardFrame.Get()) {
        // From the safe area itself rather than from the play zone's rectangle: the zone is fitted
        // to it later in the same frame, and the card size is measured right after.
        const float width = FrameWidth(screen.SafeArea().Width, canvas->ScaleFactor());
        if (std::abs(frame->Width() - width) > 0.01f) {
            frame->SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, width);
        }
    }
}

} // namespace Quorvel::View
