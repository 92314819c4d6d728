#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

// An overlay canvas: put it on a root object and build the interface under it. It covers the
// screen; canvases are drawn by SortOrder (higher on top; equal orders in creation order), and the
// pointer reaches the top-most one first.
//
// Its scaler maps the portrait reference resolution (1080 x 1920 by default) onto the screen:
// the scale factor is interpolated in log space between matching the width (MatchWidthOrHeight 0,
// the default, so that the board's seven columns always fit across) and matching the height (1).
// The canvas rectangle is the screen divided by ScaleFactor, in canvas units; its world positions
// are screen pixels.
class Canvas final : public Behaviour {
public:
    static constexpr Vector2 DEFAULT_REFERENCE_RESOLUTION{1080.0f, 1920.0f};

    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value);

    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 value);
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);

    // Screen pixels per canvas unit.
    float ScaleFactor() const { return scaleFactor; }
    // The canvas in screen pixels: (0, 0, screen width, screen height).
    Rect PixelRect() const;

    // Fits the root rectangle to the screen (the scene calls it when the screen changes).
    void ApplyScreen();

protected:
    void Awake() override;

private:
    int sortOrder = 0;
    Vector2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float match = 0.0f;
    float scaleFactor = 1.0f;
};

} // namespace Engine
