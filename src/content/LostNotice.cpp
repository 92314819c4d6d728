/*
 * Builds a panel with a backdrop for a board that can't be won, and runs its two buttons. Build
 * leaves the content hidden; Show takes the game's input lock, activates the content and pushes a
 * handler on the back router. Both buttons and that handler call Close and then ReleaseLock before
 * anything else is done to the game. Whether the notice is shown is read from the content's own
 * active flag, while `holdsLock` keeps Lock and Unlock paired.
 */
#include "content/LostNotice.h"

#include "content/PanelPicture.h"
#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "manager/GameManager.h"
#include "manager/HintManager.h"

namespace Content {

using Quorvel::Manager::GameManager;

namespace {

Engine::Button& WideButton(Engine::Scene& scene, Engine::SceneObject& parent, std::string_view name,
                           std::string_view text) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    object.Transform().SetSizeDelta({SceneValues::NOTICE_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT});
    UiFactory::AddLayoutElement(object, SceneValues::NOTICE_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT);
    // White, because the colours come from the PanelPicture; the same image is the picture's
    // target and the button's target graphic.
    Engine::Image& face = UiFactory::AddImage(object, Engine::Color::White(), true);
    PanelPicture& panel = object.AddComponent<PanelPicture>();
    panel.Target = &face;
    panel.Fill = SceneValues::BAR_BUTTON_COLOR;
    panel.Edge = SceneValues::BAR_BUTTON_EDGE;
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&face));
    UiFactory::AddLabel(scene, object, text, SceneValues::BAR_FONT_SIZE, SceneValues::BAR_LABEL_COLOR, true);
    return button;
}

} // namespace

LostNotice& LostNotice::Build(Engine::Scene& scene, Engine::Ref<Quorvel::Manager::HintManager> hints) {
    Engine::SceneObject& root = scene.CreateObject("LostNotice");
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(SceneValues::DIALOG_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);

    // Everything visible hangs under this child, so hiding it leaves the root, and the LostNotice
    // component on it, active.
    Engine::SceneObject& content = UiFactory::Stretched(scene, root, "Content");
    UiFactory::AddImage(UiFactory::Stretched(scene, content, "Backdrop"), SceneValues::DIALOG_BACKDROP, true);

    Engine::SceneObject& panelObject = scene.CreateObject("Panel", &content);
    Engine::RectTransform& panelRect = panelObject.Transform();
    panelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect.SetPivot({0.5f, 0.5f});
    panelRect.SetSizeDelta(SceneValues::NOTICE_SIZE);
    panelRect.SetAnchoredPosition({0.0f, 0.0f});
    Engine::Image& panelFace = UiFactory::AddImage(panelObject, Engine::Color::White(), true);
    PanelPicture& panelPicture = panelObject.AddComponent<PanelPicture>();
    panelPicture.Target = &panelFace;
    panelPicture.Fill = SceneValues::DIALOG_COLOR;
    panelPicture.Edge = SceneValues::BAR_BUTTON_EDGE;
    panelPicture.CornerRadius = 32.0f;
    auto& group = UiFactory::AddGroup<Engine::VerticalLayoutGroup>(
        panelObject, SceneValues::DIALOG_GAP / 2.0f, false, false, Engine::TextAnchor::MiddleCenter);
    group.SetPadding(
        {SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP});

    Engine::SceneObject& title = scene.CreateObject("Title", &panelObject);
    UiFactory::AddLayoutElement(title, SceneValues::NOTICE_BUTTON_WIDTH, SceneValues::DIALOG_TITLE_HEIGHT);
    UiFactory::AddLabel(scene, title, "No way to win from here", SceneValues::DIALOG_FONT_SIZE,
                        SceneValues::BAR_LABEL_COLOR, true);
    Engine::SceneObject& line = scene.CreateObject("Explanation", &panelObject);
    UiFactory::AddLayoutElement(line, SceneValues::NOTICE_BUTTON_WIDTH,
                                SceneValues::DIALOG_TITLE_HEIGHT * 0.7f);
    UiFactory::AddLabel(scene, line, "Every way on from this board has been tried.",
                        SceneValues::BAR_CAPTION_FONT_SIZE * 1.3f, SceneValues::BAR_LABEL_COLOR, false);
    Engine::Button& back = WideButton(scene, panelObject, "Back", "Back to the last winnable position");
    Engine::Button& newGame = WideButton(scene, panelObject, "NewGame", "New game");

    auto& notice = root.AddComponent<LostNotice>();
    notice.Content = &content;
    notice.BackButton = &back;
    notice.NewGameButton = &newGame;
    notice.Hints = std::move(hints);
    // The listeners hold a Ref and test it, so a click that comes after the notice has gone does
    // nothing.
    Engine::Ref<LostNotice> self(&notice);
    back.OnClick().AddListener([self] {
        if (self) {
            self->Back();
        }
    });
    newGame.OnClick().AddListener([self] {
        if (self) {
            self->NewGame();
        }
    });
    content.SetActive(false);
    return notice;
}

// A call while the notice is already shown returns at once, so the lock is not taken twice and no
// second handler is pushed.
void LostNotice::Show() {
    if (IsShown()) {
        return;
    }
    if (Engine::Button* back = BackButton.Get()) {
        const Quorvel::Manager::HintManager* hints = Hints.Get();
        // Decided anew at each showing: without a hint manager, or without a winnable step known
        // to it, the Back button is hidden and New game is the only button left.
        back->Object().SetActive(hints != nullptr && hints->LastWinnableStep().has_value());
    }
    if (GameManager* manager = Manager.Get(); manager != nullptr && !holdsLock) {
        manager->Lock();
        holdsLock = true;
    }
    if (Engine::SceneObject* content = Content.Get()) {
        content->SetActive(true);
    }
    if (Quorvel::UI::BackRouter* router = Router.Get()) {
        // The id is kept for Close to remove. The handler returns false when the notice is already
        // hidden, true when it has closed it; unlike Back, it does not touch the board.
        backHandler = router->Push(*this, [this] {
            if (!IsShown()) {
                return false;
            }
            Close();
            ReleaseLock();
            return true;
        });
    }
}

void LostNotice::Back() {
    if (!IsShown()) {
        return;
    }
    // The notice gives up its own lock before the hint manager is asked to go back.
    // BackToLastWinnable comes last, so the panel is already hidden by then.
    Close();
    ReleaseLock();
    if (Quorvel::Manager::HintManager* hints = Hints.Get()) {
        hints->BackToLastWinnable();
    }
}

// Starts the new game directly, without the question the bar's New game button may ask. A repeated
// click finds the notice hidden and starts nothing.
void LostNotice::NewGame() {
    if (!IsShown()) {
        return;
    }
    Close();
    ReleaseLock();
    if (GameManager* manager = Manager.Get()) {
        manager->StartNewGame();
    }
}

bool LostNotice::IsShown() const {
    const Engine::SceneObject* content = Content.Get();
    return content != nullptr && content->ActiveSelf();
}

void LostNotice::OnDestroy() {
    // A notice destroyed while shown would otherwise leave the game locked.
    ReleaseLock();
}

// Hides the panel and leaves the router's stack, but keeps the lock: callers must follow it with
// ReleaseLock.
void LostNotice::Close() {
    if (Quorvel::UI::BackRouter* router = Router.Get()) {
        router->Remove(backHandler);
    }
    if (Engine::SceneObject* content = Content.Get()) {
        content->SetActive(false);
    }
}

void LostNotice::ReleaseLock() {
    if (!holdsLock) {
        return;
    }
    // Cleared before Unlock, so a later call, such as the one from OnDestroy, cannot unlock a
    // second time.
    holdsLock = false;
    if (GameManager* manager = Manager.Get()) {
        manager->Unlock();
    }
}

} // namespace Content
