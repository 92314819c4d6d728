#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::View {

// Keeps the board at the reference's size in canvas units whatever the window's shape: a window
// taller than the portrait reference matches its width (more room below the columns), a wider one
// matches its height, and the board frame is never wider than the reference, centred in the safe
// area. Card sizes in canvas units then stay the same for the whole run, as the game manager
// expects, while their size in pixels follows the window.
class BoardFitter final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Canvas> BoardCanvas;
    Engine::Ref<Engine::RectTransform> BoardFrame;
    // The canvas's reference resolution, and the widest the board frame gets in canvas units.
    Engine::Vector2 ReferenceResolution;
    float MaxFrameWidth = 0.0f;

    // The width the board frame gets in canvas units for a safe area this many pixels wide.
    float FrameWidth(float safeAreaPixels, float scaleFactor) const;

    // Fits the board to the screen now. The builder calls it too, so that the card's size in
    // pixels is known while the scene is still being put together.
    void Fit();

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
};

} // namespace Quorvel::View
