/*
 * Sizes a root canvas to the screen and derives its scale factor from the reference resolution.
 * Awake and changes to the resolution or the match value run ApplyScreen, while a new sort order
 * only tells the scene that its structure changed.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Canvas::Awake() {
    ApplyScreen();
}

void Canvas::SetSortOrder(int value) {
    if (sortOrder != value) {
        sortOrder = value;
        GetScene().MarkStructureChanged();
    }
}

void Canvas::SetReferenceResolution(Vector2 value) {
    // Both sides must be positive, since ApplyScreen divides by them and takes logarithms.
    if (value.X > 0.0f && value.Y > 0.0f && value != referenceResolution) {
        referenceResolution = value;
        ApplyScreen();
    }
}

void Canvas::SetMatchWidthOrHeight(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value != match) {
        match = value;
        ApplyScreen();
    }
}

Rect Canvas::PixelRect() const {
    const Screen& screen = GetScene().GetScreen();
    return {0.0f, 0.0f, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

void Canvas::ApplyScreen() {
    if (Object().Parent() != nullptr) {
        return; // only root canvases follow the screen
    }
    Rect pixels = PixelRect();
    float logWidth = std::log2(pixels.Width / referenceResolution.X);
    float logHeight = std::log2(pixels.Height / referenceResolution.Y);
    // A 2160 x 1920 screen against 1080 x 1920 gives logs 1 and 0, so a match of 0.5 yields 2^0.5,
    // about 1.41.
    scaleFactor = std::exp2(logWidth + (logHeight - logWidth) * match);
    RectTransform& rect = Transform();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetLocalRotation(0.0f);
    rect.SetLocalScale({scaleFactor, scaleFactor});
    rect.SetSizeDelta(pixels.Size() / scaleFactor);
    rect.SetAnchoredPosition(pixels.Center());
}

} // namespace Engine
