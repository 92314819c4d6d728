/*
 * Builds the two modal panels from one shared frame: a root with the canvas, a Content object
 * below it, and in Content the backdrop and the panel. The behaviour goes on the root while hiding
 * acts on Content, so a hidden dialog's behaviour stays on an active object. Each builder fills
 * the panel from top to bottom, hands the behaviour its references, calls Listen and hides Content
 * last. What ties a dialog to the game beyond that is left to the caller; HintScene, for one, sets
 * the notice's Manager and Router.
 */
#include "content/DialogBuilder.h"

#include "content/PanelPicture.h"
#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Content {
namespace {

// Plain references to objects made through the scene: a Frame owns nothing and serves just while a
// builder runs.
struct Frame {
    Engine::SceneObject& Root;
    Engine::SceneObject& Content;
    Engine::SceneObject& Panel;
};

// The canvas, the backdrop and the rounded panel in the middle, whose children stack from the top.
Frame BuildFrame(Engine::Scene& scene, std::string_view name, Engine::Vector2 size, float spacing,
                 bool childrenFillWidth) {
    Engine::SceneObject& root = scene.CreateObject(name);
    Engine::Canvas& canvas = root.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(SceneValues::DIALOG_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);

    // Backdrop and panel both go under this object, so switching it off hides the whole dialog at
    // once.
    Engine::SceneObject& content = UiFactory::Stretched(scene, root, "Content");
    // Catches every press outside the panel: the board behind does not move.
    UiFactory::AddImage(UiFactory::Stretched(scene, content, "Backdrop"), SceneValues::DIALOG_BACKDROP, true);

    // Made after the backdrop, so that it comes later among Content's children and lies over it.
    // The other way round the backdrop would cover the buttons.
    Engine::SceneObject& panelObject = scene.CreateObject("Panel", &content);
    Engine::RectTransform& panelRect = panelObject.Transform();
    panelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect.SetPivot({0.5f, 0.5f});
    panelRect.SetSizeDelta(size);
    panelRect.SetAnchoredPosition({0.0f, 0.0f});
    // The face itself is plain white; the visible colours come from the PanelPicture's Fill and
    // Edge, which targets this image.
    Engine::Image& panelFace = UiFactory::AddImage(panelObject, Engine::Color::White(), true);
    PanelPicture& panelPicture = panelObject.AddComponent<PanelPicture>();
    panelPicture.Target = &panelFace;
    panelPicture.Fill = SceneValues::DIALOG_COLOR;
    panelPicture.Edge = SceneValues::BAR_BUTTON_EDGE;
    panelPicture.CornerRadius = 32.0f;
    // `childrenFillWidth` decides who sets the children's widths: the question lets the group
    // stretch them, while the notice passes false and gives each line and button a width of its
    // own.
    auto& group = UiFactory::AddGroup<Engine::VerticalLayoutGroup>(panelObject, spacing, childrenFillWidth,
                                                                   false, Engine::TextAnchor::MiddleCenter);
    group.SetPadding(
        {SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP, SceneValues::DIALOG_GAP});
    return {root, content, panelObject};
}

// Fixes the height and font size to the bar's, so that dialog buttons match the bar's buttons, and
// passes on just the Button out of the parts that AddPanelButton returns.
Engine::Button& PanelButton(Engine::Scene& scene, Engine::SceneObject& parent, std::string_view name,
                            std::string_view text, float width, Engine::Color fill) {
    return UiFactory::AddPanelButton(scene, parent, name, text, {width, SceneValues::BAR_BUTTON_HEIGHT}, fill,
                                     SceneValues::BAR_FONT_SIZE)
        .Button;
}

} // namespace

Quorvel::UI::ConfirmDialog& DialogBuilder::BuildQuestion(Engine::Scene& scene, std::string_view name,
                                                         std::string_view question, std::string_view goAhead,
                                                         std::string_view keep) {
    Frame frame = BuildFrame(scene, name, SceneValues::DIALOG_SIZE, SceneValues::DIALOG_GAP, true);

    Engine::SceneObject& title = scene.CreateObject("Question", &frame.Panel);
    // No width is named (-1), because this frame was built with children that fill the panel's
    // width.
    UiFactory::AddLayoutElement(title, -1.0f, SceneValues::DIALOG_TITLE_HEIGHT);
    Engine::Label& label = UiFactory::AddLabel(scene, title, question, SceneValues::DIALOG_FONT_SIZE,
                                               SceneValues::BAR_LABEL_COLOR, true);

    // The panel stacks its children downwards, so the two answers need a row of their own to stand
    // side by side.
    Engine::SceneObject& row = scene.CreateObject("Answers", &frame.Panel);
    UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(row, SceneValues::DIALOG_GAP, false, false,
                                                       Engine::TextAnchor::MiddleCenter);
    UiFactory::AddLayoutElement(row, -1.0f, SceneValues::BAR_BUTTON_HEIGHT);
    // Made before the go-ahead button and therefore first in the row; swapping the two calls swaps
    // the answers on screen.
    Engine::Button& keepButton = PanelButton(scene, row, "Keep", keep, SceneValues::DIALOG_BUTTON_WIDTH,
                                             SceneValues::BAR_BUTTON_COLOR);
    Engine::Button& goButton = PanelButton(scene, row, "GoAhead", goAhead, SceneValues::DIALOG_BUTTON_WIDTH,
                                           SceneValues::DIALOG_GO_AHEAD_COLOR);

    auto& dialog = frame.Root.AddComponent<Quorvel::UI::ConfirmDialog>();
    dialog.Content = &frame.Content;
    dialog.GoAheadButton = &goButton;
    dialog.KeepButton = &keepButton;
    dialog.Question = &label;
    // Comes after the references above, so that Listen finds both buttons in place.
    dialog.Listen();
    frame.Content.SetActive(false);
    return dialog;
}

// Unlike the question, the notice has fixed texts and two buttons stacked straight in the panel,
// with half the usual gap between its lines.
Quorvel::UI::LostNotice& DialogBuilder::BuildLostNotice(Engine::Scene& scene,
                                                        Engine::Ref<Quorvel::Manager::HintManager> hints) {
    Frame frame =
        BuildFrame(scene, "LostNotice", SceneValues::NOTICE_SIZE, SceneValues::DIALOG_GAP / 2.0f, false);

    Engine::SceneObject& title = scene.CreateObject("Title", &frame.Panel);
    // This group does not stretch its children, so the text lines take the buttons' width
    // explicitly and line up with them.
    UiFactory::AddLayoutElement(title, SceneValues::NOTICE_BUTTON_WIDTH, SceneValues::DIALOG_TITLE_HEIGHT);
    UiFactory::AddLabel(scene, title, "No way to win from here", SceneValues::DIALOG_FONT_SIZE,
                        SceneValues::BAR_LABEL_COLOR, true);
    Engine::SceneObject& line = scene.CreateObject("Explanation", &frame.Panel);
    UiFactory::AddLayoutElement(line, SceneValues::NOTICE_BUTTON_WIDTH,
                                SceneValues::DIALOG_TITLE_HEIGHT * 0.7f);
    UiFactory::AddLabel(scene, line, "Every way on from this board has been tried.",
                        SceneValues::BAR_CAPTION_FONT_SIZE * 1.3f, SceneValues::BAR_LABEL_COLOR, false);
    Engine::Button& back = PanelButton(scene, frame.Panel, "Back", "Back to the last winnable position",
                                       SceneValues::NOTICE_BUTTON_WIDTH, SceneValues::BAR_BUTTON_COLOR);
    Engine::Button& newGame = PanelButton(scene, frame.Panel, "NewGame", "New game",
                                          SceneValues::NOTICE_BUTTON_WIDTH, SceneValues::BAR_BUTTON_COLOR);

    auto& notice = frame.Root.AddComponent<Quorvel::UI::LostNotice>();
    notice.Content = &frame.Content;
    notice.BackButton = &back;
    notice.NewGameButton = &newGame;
    // `hints` came in by value, so it can be moved into the notice; it must not be used after
    // this.
    notice.Hints = std::move(hints);
    notice.Listen();
    frame.Content.SetActive(false);
    return notice;
}

} // namespace Content
