/*
 * Builds a notice at the bottom of the screen and runs it through full view, fade and switch-off.
 * Start takes the time, and Update derives the phase from the time passed since then, so no other
 * state is kept. In each phase before the end it asks the scene for the next frame it needs.
 */
#include "content/UnsavedProgressNotice.h"

#include <algorithm>

#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "platform/Log.h"

namespace Content {
namespace {

constexpr Engine::Color PANEL_COLOR{0.05f, 0.08f, 0.06f, 0.86f};
constexpr Engine::Color TEXT_COLOR{0.98f, 0.90f, 0.62f, 1.0f};
constexpr float WIDTH = 760.0f;
constexpr float HEIGHT = 96.0f;
constexpr float FONT_SIZE = 42.0f;
// Above the in-game bar, over the felt below the columns.
constexpr float BOTTOM = SceneValues::BAR_HEIGHT + 96.0f;

} // namespace

UnsavedProgressNotice& UnsavedProgressNotice::Build(Engine::Scene& scene) {
    Engine::SceneObject& object = scene.CreateObject("UnsavedProgressNotice");
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);
    Engine::SceneObject& panel = scene.CreateObject("Panel", &object);
    Engine::RectTransform& rect = panel.Transform();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    // Anchors and pivot both sit at the bottom middle, so BOTTOM is the gap between the canvas's
    // lower edge and the panel's.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({WIDTH, HEIGHT});
    rect.SetAnchoredPosition({0.0f, BOTTOM});
    Engine::Image& image = UiFactory::AddImage(panel, PANEL_COLOR, false);
    Engine::Label& label = UiFactory::AddLabel(scene, panel, TEXT, FONT_SIZE, TEXT_COLOR, true);
    UnsavedProgressNotice& notice = object.AddComponent<UnsavedProgressNotice>();
    notice.Panel = &image;
    notice.Text = &label;
    return notice;
}

bool UnsavedProgressNotice::IsShown() const {
    return Object().ActiveInHierarchy();
}

void UnsavedProgressNotice::Start() {
    shownAt = Time();
    Platform::Log::Info("UnsavedProgressNotice.Start - Notice shown : " + std::string(TEXT));
}

void UnsavedProgressNotice::Update() {
    const double shown = Time() - shownAt;
    // With the default 4.0 and 0.5 seconds this is reached at 4.5 seconds; from then on IsShown
    // gives false.
    if (shown >= ShowSeconds + FadeSeconds) {
        // Once is enough: it does not come back.
        Object().SetActive(false);
        return;
    }
    // Its clock runs on while nothing else moves: a window must wake for it.
    if (shown <= ShowSeconds) {
        // Nothing changes during full view, so one frame at its end is enough; the fade below
        // needs them one after another.
        GetScene().RequestFrameAt(shownAt + ShowSeconds);
        return;
    }
    GetScene().RequestNextFrame();
    // Falls from 1 to 0 over the fade: at 4.25 seconds, 0.25 / 0.5 leaves 0.5. The lower bound
    // keeps the divisor above zero.
    const float left = 1.0f - static_cast<float>(shown - ShowSeconds) / std::max(FadeSeconds, 0.001f);
    if (Engine::Image* image = Panel.Get()) {
        // Starts from the constant again, because scaling the current tint would multiply the fade
        // from frame to frame. At half the fade an alpha of 0.86 becomes 0.43.
        Engine::Color tint = PANEL_COLOR;
        tint.A *= left;
        image->SetTint(tint);
    }
    if (Engine::Label* label = Text.Get()) {
        Engine::Color tint = TEXT_COLOR;
        tint.A *= left;
        label->SetTint(tint);
    }
}

} // namespace Content
