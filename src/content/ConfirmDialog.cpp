/*
 * Builds a modal question with two answers and runs it. Build makes a hidden canvas with a
 * backdrop, a panel and the buttons; Ask stores an action and shows the content, and GoAhead or
 * Keep closes it again. While open, the dialog holds the game manager's lock and a handler on the
 * back router, as far as Manager and Router are set; Build leaves both to the caller. Whether it
 * is open is read from the content object's active flag, not from a field of its own.
 */
#include "content/ConfirmDialog.h"

#include "content/PanelPicture.h"
#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "manager/GameManager.h"

namespace Content {

using Quorvel::Manager::GameManager;

namespace {

// The size goes to both the rectangle and the layout element, so the row's group works with the
// same measure. The image itself stays white, and the fill colour is given to the panel picture
// that targets it.
Engine::Button& AnswerButton(Engine::Scene& scene, Engine::SceneObject& row, std::string_view name,
                             std::string_view text, Engine::Color fill) {
    Engine::SceneObject& object = scene.CreateObject(name, &row);
    object.Transform().SetSizeDelta({SceneValues::DIALOG_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT});
    UiFactory::AddLayoutElement(object, SceneValues::DIALOG_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT);
    Engine::Image& face = UiFactory::AddImage(object, Engine::Color::White(), true);
    PanelPicture& panel = object.AddComponent<PanelPicture>();
    panel.Target = &face;
    panel.Fill = fill;
    panel.Edge = SceneValues::BAR_BUTTON_EDGE;
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&face));
    UiFactory::AddLabel(scene, object, text, SceneValues::BAR_FONT_SIZE, SceneValues::BAR_LABEL_COLOR, true);
    return button;
}

} // namespace

ConfirmDialog& ConfirmDialog::Build(Engine::Scene& scene, std::string_view name, std::string_view question,
                                    std::string_view goAhead, std::string_view keep) {
    Engine::SceneObject& root = scene.CreateObject(name);
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(SceneValues::DIALOG_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);

    // Everything visible hangs under this child, while the dialog component sits on the root:
    // hiding the content leaves the component's own object active.
    Engine::SceneObject& content = UiFactory::Stretched(scene, root, "Content");
    // Catches every press outside the panel: the board behind does not move.
    UiFactory::AddImage(UiFactory::Stretched(scene, content, "Backdrop"), SceneValues::DIALOG_BACKDROP, true);

    Engine::SceneObject& panelObject = scene.CreateObject("Panel", &content);
    Engine::RectTransform& panelRect = panelObject.Transform();
    panelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect.SetPivot({0.5f, 0.5f});
    panelRect.SetSizeDelta(SceneValues::DIALOG_SIZE);
    panelRect.SetAnchoredPosition({0.0f, 0.0f});
    Engine::Image& panelFace = UiFactory::AddImage(panelObject, Engine::Color::White(), true);
    PanelPicture& panelPicture = panelObject.AddComponent<PanelPicture>();
    panelPicture.Target = &panelFace;
    panelPicture.Fill = SceneValues::DIALOG_COLOR;
    panelPicture.Edge = SceneValues::BAR_BUTTON_EDGE;
    panelPicture.CornerRadius = 32.0f;
    auto& panelGroup = UiFactory::AddGroup<Engine::VerticalLayoutGroup>(
        panelObject, SceneValues::DIALOG_GAP, true, false, Engine::TextAnchor::MiddleCenter);
    panelGroup.SetPadding(
        {SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP});

    Engine::SceneObject& title = scene.CreateObject("Question", &panelObject);
    UiFactory::AddLayoutElement(title, -1.0f, SceneValues::DIALOG_TITLE_HEIGHT);
    Engine::Label& label = UiFactory::AddLabel(scene, title, question, SceneValues::DIALOG_FONT_SIZE,
                                               SceneValues::BAR_LABEL_COLOR, true);

    Engine::SceneObject& row = scene.CreateObject("Answers", &panelObject);
    UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(row, SceneValues::DIALOG_GAP, false, false,
                                                       Engine::TextAnchor::MiddleCenter);
    UiFactory::AddLayoutElement(row, -1.0f, SceneValues::BAR_BUTTON_HEIGHT);
    Engine::Button& keepButton = AnswerButton(scene, row, "Keep", keep, SceneValues::BAR_BUTTON_COLOR);
    Engine::Button& goButton =
        AnswerButton(scene, row, "GoAhead", goAhead, SceneValues::DIALOG_GO_AHEAD_COLOR);

    auto& dialog = root.AddComponent<ConfirmDialog>();
    dialog.Content = &content;
    dialog.GoAheadButton = &goButton;
    dialog.KeepButton = &keepButton;
    dialog.Question = &label;
    // The listeners hold a Ref and test it before use, so a click does nothing once the dialog is
    // gone.
    Engine::Ref<ConfirmDialog> self(&dialog);
    goButton.OnClick().AddListener([self] {
        if (self) {
            self->GoAhead();
        }
    });
    keepButton.OnClick().AddListener([self] {
        if (self) {
            self->Keep();
        }
    });
    // Hidden only after everything is in place. IsShown is false from here on, which lets the
    // first Ask through.
    content.SetActive(false);
    return dialog;
}

// A second Ask while the dialog is open is dropped along with its action; the first question keeps
// its own.
void ConfirmDialog::Ask(std::function<void()> goAhead) {
    if (IsShown()) {
        return;
    }
    pending = std::move(goAhead);
    // holdsLock records that this dialog took the lock, so one Lock is matched by one Unlock.
    // Without a manager no lock is taken and the flag stays false.
    if (GameManager* manager = Manager.Get(); manager != nullptr && !holdsLock) {
        manager->Lock();
        holdsLock = true;
    }
    if (Engine::SceneObject* content = Content.Get()) {
        content->SetActive(true);
    }
    if (Quorvel::UI::BackRouter* router = Router.Get()) {
        // Going back counts as the Keep answer. The handler returns true only when it closed an
        // open dialog.
        backHandler = router->Push(*this, [this] {
            if (!IsShown()) {
                return false;
            }
            Keep();
            return true;
        });
    }
}

void ConfirmDialog::GoAhead() {
    if (!IsShown()) {
        return;
    }
    // Moved out first because Close clears pending. The action runs last, with the dialog hidden
    // and the lock released, so it may lock the game itself or call Ask again.
    std::function<void()> action = std::move(pending);
    Close();
    ReleaseLock();
    // Ask accepts an empty function, and calling one would throw.
    if (action) {
        action();
    }
}

// Closes like GoAhead, but the pending action is discarded in Close without being run.
void ConfirmDialog::Keep() {
    if (!IsShown()) {
        return;
    }
    Close();
    ReleaseLock();
}

bool ConfirmDialog::IsShown() const {
    const Engine::SceneObject* content = Content.Get();
    return content != nullptr && content->ActiveSelf();
}

// If the dialog is destroyed while open, neither answer will come, and the game would stay locked
// without this. After a normal close it does nothing.
void ConfirmDialog::OnDestroy() {
    ReleaseLock();
}

// Leaves the lock alone: GoAhead and Keep release it themselves right afterwards.
void ConfirmDialog::Close() {
    pending = nullptr;
    if (Quorvel::UI::BackRouter* router = Router.Get()) {
        router->Remove(backHandler);
    }
    if (Engine::SceneObject* content = Content.Get()) {
        content->SetActive(false);
    }
}

void ConfirmDialog::ReleaseLock() {
    if (!holdsLock) {
        return;
    }
    // Cleared before Unlock, so a repeated or nested call returns at once and cannot unlock twice.
    holdsLock = false;
    if (GameManager* manager = Manager.Get()) {
        manager->Unlock();
    }
}

} // namespace Content
