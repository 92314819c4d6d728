/*
 * Builds what a hint needs on screen and connects it: the manager, the glow on the board, the
 * banner above the bar and the notice of a lost board. The board layout must be complete
 * beforehand, as the parts hang on its canvas, frame and Hint button. Control runs from the button
 * to the manager's ShowHint, and from the manager's BoardLost to the notice. The callbacks that
 * reach the manager and the notice hold Refs and check them, so a call after either has gone does
 * nothing.
 */
#include "content/HintScene.h"

#include "content/DialogBuilder.h"
#include "content/PanelPicture.h"
#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "controller/Game.h"
#include "manager/GameManager.h"
#include "ui/ButtonAvailability.h"

namespace Content {

namespace {

Engine::SceneObject& BuildGlow(Engine::Scene& scene, const BoardLayout& layout) {
    Engine::SceneObject& canvas = layout.BoardCanvas->Object();
    Engine::SceneObject& glow = scene.CreateObject("HintGlow", &canvas);
    UiFactory::IgnoreLayout(glow);
    // Over the stacks, under the cards that are dragged or fly.
    glow.Transform().SetSiblingIndex(layout.DraggedCardRect->GetSiblingIndex());
    const float out = SceneValues::HINT_GLOW_OUTSET;
    // Negative insets push the frame past the glow's own rectangle by the outset on all four
    // sides, so the glow's rectangle can match what it marks.
    Engine::SceneObject& frame = UiFactory::Stretched(scene, glow, "Frame", {-out, -out, -out, -out});
    UiFactory::AddImage(frame, SceneValues::HINT_GLOW_FILL, false);
    UiFactory::AddEdgeBars(scene, frame, SceneValues::HINT_GLOW_EDGE_WIDTH, SceneValues::HINT_GLOW_EDGE);
    glow.SetActive(false);
    return glow;
}

} // namespace

HintScene::Parts HintScene::Build(Engine::Scene& scene, const BoardLayout& layout,
                                  const Engine::Ref<Quorvel::Manager::GameManager>& game,
                                  const Engine::Ref<Quorvel::UI::BackRouter>& back) {
    Parts parts;
    Engine::SceneObject& object = scene.CreateObject("HintManager");
    auto& hints = object.AddComponent<Quorvel::Manager::HintManager>();
    parts.Manager = &hints;
    hints.Manager = game;
    hints.Glow = &BuildGlow(scene, layout);

    // Just above the bar, across the board.
    Engine::SceneObject& banner = scene.CreateObject("HintBanner", &layout.BoardFrame->Object());
    UiFactory::IgnoreLayout(banner);
    Engine::RectTransform& rect = banner.Transform();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect.SetPivot({0.5f, 0.0f});
    // The anchors span the frame's width, so the size is relative to it: with a side padding of 10
    // the banner is 20 narrower, 10 on each side.
    rect.SetSizeDelta({-2.0f * SceneValues::SIDE_PADDING, SceneValues::HINT_BANNER_HEIGHT});
    rect.SetAnchoredPosition({0.0f, SceneValues::BAR_HEIGHT + SceneValues::BAR_BUTTON_GAP});
    Engine::Image& face = UiFactory::AddImage(banner, Engine::Color::White(), false);
    PanelPicture& panel = banner.AddComponent<PanelPicture>();
    panel.Target = &face;
    panel.Fill = SceneValues::HINT_BANNER_COLOR;
    panel.Edge = SceneValues::BAR_BUTTON_EDGE;
    // A child of the banner, so text and panel show and hide together.
    hints.Caption = &UiFactory::AddLabel(scene, banner, "", SceneValues::HINT_BANNER_FONT_SIZE,
                                         SceneValues::BAR_LABEL_COLOR, false);
    hints.Banner = &banner;
    banner.SetActive(false);

    // The manager has to exist by now, since the notice takes a reference to it; the way back is
    // the BoardLost callback set below.
    Quorvel::UI::LostNotice& notice = DialogBuilder::BuildLostNotice(scene, parts.Manager);
    notice.Manager = game;
    notice.Router = back;
    parts.Notice = &notice;
    Engine::Ref<Quorvel::UI::LostNotice> noticeRef(&notice);
    hints.BoardLost = [noticeRef] {
        if (Quorvel::UI::LostNotice* shown = noticeRef.Get()) {
            shown->Show();
        }
    };
    // A hint for a game in play: none before the deal, none once it is won.
    auto& availability = layout.Hint.Button->Object().AddComponent<Quorvel::UI::ButtonAvailability>();
    availability.Manager = game;
    availability.Target = layout.Hint.Button;
    availability.Caption = Engine::Ref<Engine::Graphic>(layout.Hint.Label.Get());
    availability.Icon = Engine::Ref<Engine::Graphic>(layout.Hint.Icon.Get());
    // Looks the game up anew on each call, so a new deal needs no rewiring. A missing manager or
    // game counts as unable to act.
    availability.CanAct = [game] {
        const Quorvel::Manager::GameManager* manager = game.Get();
        const Quorvel::Controller::Game* current = manager != nullptr ? manager->Game() : nullptr;
        return current != nullptr && !current->IsWon();
    };
    Engine::Ref<Quorvel::Manager::HintManager> hintsRef(&hints);
    layout.Hint.Button->OnClick().AddListener([hintsRef] {
        if (Quorvel::Manager::HintManager* manager = hintsRef.Get()) {
            manager->ShowHint();
        }
    });
    return parts;
}

} // namespace Content
