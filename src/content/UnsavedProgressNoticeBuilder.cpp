/*
 * Puts the notice together from a root canvas, a panel at the bottom middle and a label stretched
 * over that panel. The notice component sits on the root and is handed the panel's image and the
 * label, which have to be created first.
 */
#include "content/UnsavedProgressNoticeBuilder.h"

#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace Content {
namespace {

using Quorvel::UI::UnsavedProgressNotice;

// Sizes are in units of the canvas's reference resolution, not in window pixels.
constexpr float WIDTH = 760.0f;
constexpr float HEIGHT = 96.0f;
constexpr float FONT_SIZE = 42.0f;
// Above the in-game bar, over the felt below the columns.
constexpr float BOTTOM = SceneValues::BAR_HEIGHT + 96.0f;

} // namespace

UnsavedProgressNotice& UnsavedProgressNoticeBuilder::Build(Engine::Scene& scene) {
    Engine::SceneObject& object = scene.CreateObject("UnsavedProgressNotice");
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(UnsavedProgressNotice::SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);
    Engine::SceneObject& panel = scene.CreateObject("Panel", &object);
    Engine::RectTransform& rect = panel.Transform();
    // Anchors and pivot are all at the bottom middle, so BOTTOM is the distance between the lower
    // edges of canvas and panel, whatever the canvas's height.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta({WIDTH, HEIGHT});
    rect.SetAnchoredPosition({0.0f, BOTTOM});
    Engine::Image& image = UiFactory::AddImage(panel, UnsavedProgressNotice::PANEL_COLOR, false);
    Engine::Label& label = UiFactory::AddLabel(scene, panel, UnsavedProgressNotice::TEXT, FONT_SIZE,
                                               UnsavedProgressNotice::TEXT_COLOR, true);
    UnsavedProgressNotice& notice = object.AddComponent<UnsavedProgressNotice>();
    notice.Panel = &image;
    notice.Text = &label;
    return notice;
}

} // namespace Content
