/*
 * Relays the bar's presses to the two menus, skipping one that is missing or already open, and
 * turns the safe area from pixels into anchors for the content. That conversion runs in a routine
 * begun by Start.
 */
#include "ui/InGameUI.h"

#include "engine/core/Scene.h"
#include "ui/AnimationSelectionUI.h"
#include "ui/SoundOptionsUI.h"

namespace Quorvel::UI {

void InGameUI::OpenSoundOptions() {
    if (SoundOptionsUI* menu = SoundOptions.Get(); menu != nullptr && !menu->IsOpen()) {
        menu->OpenMenu();
    }
}

void InGameUI::OpenAnimationSelection() {
    if (AnimationSelectionUI* menu = AnimationSelection.Get(); menu != nullptr && !menu->IsOpen()) {
        menu->OpenMenu();
    }
}

void InGameUI::Start() {
    StartRoutine(FitRoutine());
}

Engine::Routine InGameUI::FitRoutine() {
    co_await Engine::NextFrame();
    InsureSafeZone();
}

void InGameUI::InsureSafeZone() {
    Engine::Canvas* canvas = Canvas.Get();
    Engine::RectTransform* content = Content.Get();
    if (canvas == nullptr || content == nullptr) {
        return;
    }
    const Engine::Rect safe = GetScene().GetScreen().SafeArea();
    const Engine::Rect pixels = canvas->PixelRect();
    // A canvas without a size would make the divisions below meaningless, so the anchors stay as
    // they are.
    if (pixels.Width <= 0.0f || pixels.Height <= 0.0f) {
        return;
    }
    // Anchors are fractions of the canvas: a safe area at Y 100 and 1800 high on a 2000 pixel
    // canvas gives 0.05 to 0.95.
    content->SetAnchors({safe.X / pixels.Width, safe.Y / pixels.Height},
                        {(safe.X + safe.Width) / pixels.Width, (safe.Y + safe.Height) / pixels.Height});
}

} // namespace Quorvel::UI
