/*
 * Creates one canvas object that carries both the focus outline and the KeyboardPlay component,
 * then fills that component's references from what the other builders returned. The managers,
 * hints, celebration and menus must therefore be built before this runs. A missing question or
 * notice is left out of the default buttons, while the layout's buttons and the win popup's button
 * are passed on as they are.
 */
#include "content/KeyboardPlayBuilder.h"

#include "content/PanelPicture.h"
#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "engine/ui/Canvas.h"

namespace Content {

Engine::Ref<Quorvel::UI::KeyboardPlay>
KeyboardPlayBuilder::Build(Engine::Scene& scene, const BoardLayout& layout,
                           const ManagersBuilder::Managers& managers, const HintScene::Parts& hints,
                           const CelebrationScene::Parts& celebration, const MenusBuilder::Menus& menus) {
    Engine::SceneObject& canvasObject = scene.CreateObject("FocusCanvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(FOCUS_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);

    Engine::SceneObject& outline = scene.CreateObject("FocusOutline", &canvasObject);
    Engine::RectTransform& rect = outline.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    // A bright edge that reads on the felt, on a card's face and on a panel alike; never a target.
    PanelPicture& panel = PanelPicture::AddTo(outline, Engine::Color{0.0f, 0.0f, 0.0f, 0.0f},
                                              Engine::Color{1.0f, 0.84f, 0.18f, 1.0f}, CORNER_RADIUS, false);
    panel.EdgeWidth = EDGE_WIDTH;
    // Hidden from the start; the component below gets hold of the outline's image through
    // panel.Target.
    outline.SetActive(false);

    auto& keys = canvasObject.AddComponent<Quorvel::UI::KeyboardPlay>();
    keys.Manager = managers.Game;
    keys.Router = managers.Back;
    keys.Outline = panel.Target;
    keys.NewGameButton = layout.NewGame.Button;
    keys.UndoButton = layout.Undo.Button;
    keys.HintButton = layout.Hint.Button;
    keys.StockButtons = {layout.Pile.StockButton, layout.Pile.EmptyStockButton};
    // The questions go into the list first, then the notice, then the win popup.
    for (Quorvel::UI::ConfirmDialog* asked : {managers.NewGameConfirm.Get(), menus.RestartDealConfirm.Get(),
                                              menus.StatisticsResetConfirm.Get()}) {
        if (asked != nullptr) {
            keys.DefaultButtons.push_back(asked->GoAheadButton);
        }
    }
    if (Quorvel::UI::LostNotice* notice = hints.Notice.Get()) {
        keys.DefaultButtons.push_back(notice->BackButton);
    }
    keys.DefaultButtons.push_back(celebration.Popup.NewGame);
    // The win popup's one button stands in both lists, as the default answer and as the way back.
    keys.BackButtons.push_back(celebration.Popup.NewGame);
    return &keys;
}

} // namespace Content
