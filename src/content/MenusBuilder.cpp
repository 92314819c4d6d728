/*
 * Builds the canvas of the three menus (win animations, options, statistics) and connects their
 * controls to the game. Build makes the canvas, a content layer and a centred frame, then has one
 * method per menu add a hidden backdrop to the canvas and a hidden panel to the frame. A panel is
 * opened by BuildPanel, grows with each AddRow and gets its size in FinishPanel, so its rows have
 * to be added between those two calls. The controls are collected in one Menus value, which Bind
 * reads last to attach the click handlers. Callbacks run long after building, so they capture
 * references by value and look them up when called.
 */
#include "content/MenusBuilder.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <tuple>

#include "content/DialogBuilder.h"
#include "content/MenuIcons.h"
#include "content/MenuValues.h"
#include "content/PanelPicture.h"
#include "content/SceneValues.h"
#include "content/StatisticsPicture.h"
#include "content/StatisticsTexts.h"
#include "content/UiFactory.h"
#include "controller/Game.h"
#include "controller/PlayerProfile.h"
#include "controller/Statistics.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "manager/GameManager.h"
#include "ui/ButtonAvailability.h"
#include "ui/CollectionSummary.h"
#include "ui/RuleOptionRow.h"
#include "ui/ToggleLook.h"
#include "ui/VolumeLabel.h"
#include "ui/VolumeSpeaker.h"
#include "view/BoardFitter.h"

namespace Content {

using Quorvel::UI::AnimationButton;
using Quorvel::UI::AnimationSelectionUI;
using Quorvel::UI::InGameUI;
using Quorvel::UI::SoundOptionsUI;

namespace {

using V = MenuValues;

// Paints the speaker with the waves it is given on the icon.
std::function<void(int)> SpeakerPainter(Engine::Ref<IconPicture> icon, Engine::Color color) {
    // The icon is held by reference handle and looked up on each call, so a call that finds no
    // icon does nothing.
    return [icon, color](int waves) {
        if (IconPicture* picture = icon.Get()) {
            // The wave count is baked into the drawing, so a new count means a new closure.
            // Assigning it paints nothing by itself, which is why Repaint follows.
            picture->Draw = [color, waves](Painter& painter, const PixelRect& box, float) {
                MenuIcons::Speaker(painter, box, color, waves);
            };
            picture->Repaint();
        }
    };
}

// The panel's inner width on the reference-wide frame: what the rows get before the first layout.
constexpr float PANEL_INNER_WIDTH =
    SceneValues::BOARD_WIDTH - 2.0f * V::PANEL_SIDE_MARGIN - 2.0f * V::PANEL_PADDING;

// Uses one point as both anchors and as the pivot. With equal anchors the size delta is the real
// size, and the position is the offset from that point of the parent to the same point of the
// rectangle. With {1.0, 0.5} the right edges meet, and a position of -20 moves the rectangle 20
// units inwards.
void PlaceAt(Engine::RectTransform& rect, Engine::Vector2 anchor, Engine::Vector2 size,
             Engine::Vector2 position) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

// Returns the image the face is painted into, so that a caller can make it a button's target
// graphic. The target is dereferenced without a test and has to be set by AddTo.
Engine::Image& AddPanelFace(Engine::SceneObject& object, Engine::Color fill, Engine::Color edge, float corner,
                            bool raycastTarget) {
    return *PanelPicture::AddTo(object, fill, edge, corner, raycastTarget).Target.Get();
}

} // namespace

MenusBuilder::Menus MenusBuilder::Build(Engine::Scene& scene, const BoardLayout& layout,
                                        const std::vector<std::string>& animationNames,
                                        const Engine::Ref<Quorvel::Manager::GameManager>& manager,
                                        const Engine::Ref<Quorvel::UI::BackRouter>& back) {
    Menus menus;
    Engine::SceneObject& canvasObject = scene.CreateObject("MenuCanvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(V::MENU_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);
    menus.MenuCanvas = &canvas;

    // The backdrops come first: drawn under the panels, over the whole screen, cut-outs included.
    Engine::SceneObject& content = UiFactory::Stretched(scene, canvasObject, "MenuContent");
    // The panels hang under this frame and not under the content directly, so their width follows
    // the frame while the backdrops span the whole canvas.
    Engine::SceneObject& frame = scene.CreateObject("MenuFrame", &content);
    Engine::RectTransform& frameRect = frame.Transform();
    // The horizontal anchors coincide, so the width is exactly the size delta's BOARD_WIDTH. The
    // vertical anchors span the parent, so a delta of 0 gives its full height.
    frameRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    frameRect.SetPivot({0.5f, 0.5f});
    frameRect.SetSizeDelta({SceneValues::BOARD_WIDTH, 0.0f});
    frameRect.SetAnchoredPosition({0.0f, 0.0f});
    // The same scaling as the board's canvas, and a frame no wider than the board's.
    Quorvel::View::BoardFitter& fitter = canvasObject.AddComponent<Quorvel::View::BoardFitter>();
    fitter.ReferenceResolution = SceneValues::REFERENCE_RESOLUTION;
    fitter.MaxFrameWidth = SceneValues::BOARD_WIDTH;
    fitter.BoardCanvas = &canvas;
    fitter.BoardFrame = &frameRect;

    // These three calls fill in the menus value. They have to come before the router assignments
    // below, which dereference the menus, and before the loop over the two questions, which
    // BuildSound and BuildStatistics create.
    BuildSelection(scene, canvasObject, frame, animationNames, menus);
    BuildSound(scene, canvasObject, frame, menus);
    BuildStatistics(scene, canvasObject, frame, menus);
    menus.Selection->Router = back;
    menus.Sound->Router = back;
    menus.Statistics->Router = back;
    // A question above a menu is on the back router's stack above it.
    for (const Engine::Ref<Quorvel::UI::ConfirmDialog>& question :
         {menus.RestartDealConfirm, menus.StatisticsResetConfirm}) {
        // BuildQuestion is given neither the manager nor the router, so both dialogs receive them
        // here, once they exist.
        if (Quorvel::UI::ConfirmDialog* dialog = question.Get()) {
            dialog->Manager = manager;
            dialog->Router = back;
        }
    }
    // After the backdrops were added: the content, with the panels, is drawn above them.
    content.Transform().SetAsLastSibling();

    // Only the collection and the options are handed over here. The statistics are opened straight
    // from the options panel by a listener set in Bind.
    InGameUI& inGame = canvasObject.AddComponent<InGameUI>();
    inGame.Canvas = &canvas;
    inGame.Content = &content.Transform();
    inGame.AnimationSelection = menus.Selection;
    inGame.SoundOptions = menus.Sound;
    menus.InGame = &inGame;

    // Has to be last: the listeners copy the references found in menus at this moment, so one
    // filled in later would stay empty for them. As they are copies, the local value can be
    // returned afterwards.
    Bind(layout, menus, manager);
    return menus;
}

// The backdrop is a child of the canvas, not of the frame, so it also covers the strips beside the
// panel on a wide screen. It starts inactive and is handed to its menu as Gradient.
Engine::SceneObject& MenusBuilder::BuildBackdrop(Engine::Scene& scene, Engine::SceneObject& canvas,
                                                 std::string_view name) {
    Engine::SceneObject& backdrop = UiFactory::Stretched(scene, canvas, name);
    // Catches every press outside the panel: nothing reaches the board while a menu is open.
    UiFactory::AddImage(backdrop, V::BACKDROP_COLOR, true);
    backdrop.SetActive(false);
    return backdrop;
}

// Starts a panel without rows. The returned Panel carries the object and a running height, and it
// has to be passed to AddRow for each row and to FinishPanel at the end.
MenusBuilder::Panel MenusBuilder::BuildPanel(Engine::Scene& scene, Engine::SceneObject& frame,
                                             std::string_view name) {
    Panel panel;
    Engine::SceneObject& object = scene.CreateObject(name, &frame);
    Engine::RectTransform& rect = object.Transform();
    // Stretched across the frame and centred vertically: the width follows the frame, and the
    // height is whatever FinishPanel writes into the size delta.
    rect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    // The face is a raycast target, so a press between the controls lands on the panel and not on
    // the backdrop behind it.
    AddPanelFace(object, V::PANEL_COLOR, V::PANEL_EDGE, V::PANEL_CORNER, true);
    auto& group = UiFactory::AddGroup<Engine::VerticalLayoutGroup>(object, V::PANEL_SPACING, true, false);
    group.SetPadding({V::PANEL_PADDING, V::PANEL_PADDING, V::PANEL_PADDING, V::PANEL_PADDING});
    panel.Object = &object;
    // AddRow counts one spacing per row, but n rows have only n - 1 gaps, so one spacing is taken
    // off in advance. With, say, a padding of 40, a spacing of 20 and two rows of 100: 80 - 20 +
    // 120 + 120 = 300, which is two paddings, two rows and one gap.
    panel.Height = 2.0f * V::PANEL_PADDING - V::PANEL_SPACING;
    return panel;
}

// Rows stand from top to bottom in the order of the calls. Any row has to go through here: one
// added to the panel's object directly would be missing from the height, and the content would
// outgrow the panel.
Engine::SceneObject& MenusBuilder::AddRow(Engine::Scene& scene, Panel& panel, std::string_view name,
                                          float height) {
    Engine::SceneObject& row = scene.CreateObject(name, panel.Object);
    // The size is set at once so that the row has usable measures before the layout group first
    // runs. The layout element then states the height to the group.
    row.Transform().SetSizeDelta({PANEL_INNER_WIDTH, height});
    UiFactory::AddLayoutElement(row, -1.0f, height);
    panel.Height += height + V::PANEL_SPACING;
    return row;
}

// Applies the height collected by AddRow, so a row added after this call would no longer enlarge
// the panel. The panel is then switched off and waits for its menu to open it.
void MenusBuilder::FinishPanel(Panel& panel) {
    Engine::RectTransform& rect = panel.Object->Transform();
    // On stretched anchors the size delta is added to the parent's width, hence the minus sign.
    // With a side margin of, say, 30, a frame of 1000 gives a panel of 940.
    rect.SetSizeDelta({-2.0f * V::PANEL_SIDE_MARGIN, panel.Height});
    panel.Object->SetActive(false);
}

// Creates an icon that is painted by code: the image is the surface and the IconPicture keeps the
// drawing and runs it. The icon has no size or place yet, so the caller has to set them. It lets
// presses through to whatever lies under it.
Engine::Image& MenusBuilder::AddIcon(Engine::Scene& scene, Engine::SceneObject& parent, std::string_view name,
                                     IconPicture::Drawing drawing) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    Engine::Image& image = UiFactory::AddImage(object, Engine::Color::White(), false);
    IconPicture& icon = object.AddComponent<IconPicture>();
    icon.Target = &image;
    icon.Draw = std::move(drawing);
    return image;
}

// Adds the title row, so it has to be the panel's first row. The cross is returned as a button
// that does nothing until Bind attaches the closing.
Engine::Button& MenusBuilder::BuildHeader(Engine::Scene& scene, Panel& panel, std::string_view title) {
    Engine::SceneObject& row = AddRow(scene, panel, "Header", V::HEADER_HEIGHT);
    UiFactory::AddLabel(scene, row, title, V::TITLE_FONT_SIZE, V::TEXT_COLOR, true);
    Engine::Image& icon = AddIcon(scene, row, "CloseIcon", [](Painter& painter, const PixelRect& box, float) {
        MenuIcons::Cross(painter, box, V::TEXT_COLOR);
    });
    // AddIcon makes images that ignore presses. Here the icon itself is the button, and without
    // this it could not be hit.
    icon.SetRaycastTarget(true);
    PlaceAt(icon.Transform(), {1.0f, 0.5f}, {V::CLOSE_ICON_SIZE, V::CLOSE_ICON_SIZE}, {0.0f, 0.0f});
    Engine::Button& button = icon.Object().AddComponent<Engine::Button>();
    button.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&icon));
    return button;
}

// Places the button in the middle of its parent. Callers that put two buttons in one row move them
// to the sides with PlaceAt afterwards, otherwise they would lie on top of each other.
Engine::Button& MenusBuilder::BuildTextButton(Engine::Scene& scene, Engine::SceneObject& parent,
                                              std::string_view name, std::string_view text, float width,
                                              float height) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    PlaceAt(object.Transform(), {0.5f, 0.5f}, {width, height}, {0.0f, 0.0f});
    Engine::Image& face = AddPanelFace(object, V::BUTTON_COLOR, V::BUTTON_EDGE, 24.0f, true);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    button.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&face));
    UiFactory::AddLabel(scene, object, text, SceneValues::BAR_FONT_SIZE, V::TEXT_COLOR, true);
    return button;
}

// Adds the closing button as a row of its own. Called after the other rows, just before
// FinishPanel, so that it ends up at the bottom.
Engine::Button& MenusBuilder::BuildCloseRow(Engine::Scene& scene, Panel& panel) {
    Engine::SceneObject& row = AddRow(scene, panel, "CloseRow", V::CLOSE_ROW_HEIGHT);
    return BuildTextButton(scene, row, "CloseButton", "Close", V::CLOSE_BUTTON_WIDTH,
                           SceneValues::BAR_BUTTON_HEIGHT);
}

// --- the collection

void MenusBuilder::BuildSelection(Engine::Scene& scene, Engine::SceneObject& canvas,
                                  Engine::SceneObject& frame, const std::vector<std::string>& names,
                                  Menus& menus) {
    // The rows are the header, the summary, the grid of animations, the random switch with its
    // hint, and the close row. The menu component sits on the panel's own object and knows the
    // backdrop that belongs to it.
    Engine::SceneObject& backdrop = BuildBackdrop(scene, canvas, "CollectionBackdrop");
    Panel panel = BuildPanel(scene, frame, "AnimationSelection");
    AnimationSelectionUI& menu = panel.Object->AddComponent<AnimationSelectionUI>();
    menu.Gradient = &backdrop.Transform();
    menus.Selection = &menu;

    menus.SelectionCloseIcon = &BuildHeader(scene, panel, "Win animations");

    Engine::SceneObject& summaryRow = AddRow(scene, panel, "Summary", V::SUMMARY_HEIGHT);
    // Created without text: the CollectionSummary below is given this label to write to and the
    // menu to read from.
    Engine::Label& summaryLabel =
        UiFactory::AddLabel(scene, summaryRow, "", V::HINT_FONT_SIZE, V::HINT_COLOR, false);
    Quorvel::UI::CollectionSummary& summary = summaryRow.AddComponent<Quorvel::UI::CollectionSummary>();
    summary.Target = &summaryLabel;
    summary.Menu = &menu;

    const int count = static_cast<int>(names.size());
    // A count equal to a limit still gets the smaller number of columns. Anything above
    // TWO_COLUMN_LIMIT gets three, and further names then add rows, which makes the panel taller.
    const int columns = count <= V::ONE_COLUMN_LIMIT ? 1 : count <= V::TWO_COLUMN_LIMIT ? 2 : 3;
    // One size for every name: the largest at which the longest one fits.
    const float nameWidth = ItemWidth(columns) - NameLeft() - NameRight();
    // Starts at the normal size and only goes down, so short names are never enlarged. Without any
    // names it stays at TEXT_FONT_SIZE.
    float fontSize = V::TEXT_FONT_SIZE;
    for (const std::string& name : names) {
        fontSize = std::min(fontSize, FittingFontSize(scene, name, nameWidth));
    }
    // Steps by whole rows. Seven names in three columns start rows at 0, 3 and 6, named Row0 to
    // Row2; the last holds index 6 and two spaces. An empty list adds no rows at all.
    for (int first = 0; first < count; first += columns) {
        Engine::SceneObject& row =
            AddRow(scene, panel, "Row" + std::to_string(first / columns), V::ITEM_HEIGHT);
        UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(row, V::ITEM_SPACING, true, true);
        for (int index = first; index < first + columns; ++index) {
            if (index < count) {
                AnimationButton& button = BuildAnimationButton(
                    scene, row, index, columns, names[static_cast<std::size_t>(index)], fontSize);
                button.ParentMenu = &menu;
                // The button goes into two lists, both in the order of the names: the menu's own,
                // and the one in menus from which Bind attaches the clicks.
                menu.AnimationButtons.push_back(&button);
                menus.AnimationButtons.push_back(&button);
            } else {
                // Keeps the last row's buttons as wide as the others.
                UiFactory::AddLayoutElement(scene.CreateObject("Space", &row), -1.0f, -1.0f);
            }
        }
    }

    // Fills in menus.RandomToggle, which the next line hands to the menu. In the reverse order the
    // menu would get an empty reference.
    BuildRandomToggle(scene, panel, menus);
    menu.AnimationRandomToggle = menus.RandomToggle;
    menus.SelectionClose = &BuildCloseRow(scene, panel);
    FinishPanel(panel);
}

// Shares the inner width among the columns after taking off the gaps between them. With a width of
// 940 and a spacing of 20, three columns give (940 - 40) / 3 = 300. The number of columns has to
// be at least 1, as it is the divisor.
float MenusBuilder::ItemWidth(int columns) {
    return (PANEL_INNER_WIDTH - static_cast<float>(columns - 1) * V::ITEM_SPACING) /
           static_cast<float>(columns);
}

// Where a name starts: past the badge and a gap. It has to agree with the badge's placing in
// BuildAnimationButton, or the name would run under the badge.
float MenusBuilder::NameLeft() {
    return V::BADGE_INSET + V::BADGE_SIZE + V::NAME_GAP;
}

// The room kept free at the right, an icon with an inset on both sides. It is kept in every state
// of the button, so the name never has to move when the lock or the check appears.
float MenusBuilder::NameRight() {
    return V::LOCK_ICON_SIZE + 2.0f * V::LOCK_INSET;
}

// Goes down from the normal size in steps of 2 until the text is no wider than the given width. If
// it starts at 30 and the text first fits at 26, it measures 30, 28 and 26 and returns 26. Once
// MIN_NAME_FONT_SIZE is reached the search ends, even if the text is still too wide.
float MenusBuilder::FittingFontSize(Engine::Scene& scene, const std::string& text, float width) {
    float size = V::TEXT_FONT_SIZE;
    while (size > V::MIN_NAME_FONT_SIZE &&
           static_cast<float>(scene.Text().Measure(text, static_cast<int>(size), true).first) > width) {
        size -= 2.0f;
    }
    return size;
}

// The parts are drawn in the order they are created: face, badge, name, lock shade, outline. That
// is why the shade also dims the badge and the name. The button starts out looking locked and not
// selected, as the locker stays active and the outline is switched off.
AnimationButton& MenusBuilder::BuildAnimationButton(Engine::Scene& scene, Engine::SceneObject& row, int index,
                                                    int columns, const std::string& name, float fontSize) {
    Engine::SceneObject& object = scene.CreateObject("Animation" + std::to_string(index), &row);
    object.Transform().SetSizeDelta({ItemWidth(columns), V::ITEM_HEIGHT});
    Engine::Image& face = AddPanelFace(object, V::ITEM_COLOR, V::ITEM_EDGE, 24.0f, true);
    Engine::Button& control = object.AddComponent<Engine::Button>();
    control.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&face));

    // The number in a round badge at the left, the name beside it.
    Engine::Image& badge = AddIcon(scene, object, "Badge", [](Painter& painter, const PixelRect& box, float) {
        painter.FillCircle(box.Center(), 0.5f * std::min(box.Width, box.Height), V::BADGE_COLOR);
    });
    PlaceAt(badge.Transform(), {0.0f, 0.5f}, {V::BADGE_SIZE, V::BADGE_SIZE}, {V::BADGE_INSET, 0.0f});
    // The index counts from 0 and the badge from 1, so index 0 shows "1". The label is a child of
    // the badge and so moves along with it.
    UiFactory::AddLabel(scene, badge.Object(), std::to_string(index + 1), V::TEXT_FONT_SIZE, V::BADGE_TEXT,
                        true);
    Engine::Label& title = UiFactory::AddLabel(scene, object, name, fontSize, V::TEXT_COLOR, true);
    title.SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The insets keep the name between the badge and the icon at the right. BuildSelection chose
    // the font size for exactly this width.
    UiFactory::Stretch(title.Transform(), {NameLeft(), NameRight(), 0.0f, 0.0f});

    // Locked: the whole button shaded, a padlock at its right.
    Engine::SceneObject& locker = UiFactory::Stretched(scene, object, "Locker");
    // The shade is not a raycast target, so a press on a locked button still reaches the button's
    // own face.
    AddPanelFace(locker, V::LOCKED_SHADE, Engine::Color::Clear(), 24.0f, false);
    Engine::Image& lock = AddIcon(scene, locker, "Lock", [](Painter& painter, const PixelRect& box, float) {
        MenuIcons::Lock(painter, box, V::LOCK_BODY, V::LOCK_SHACKLE);
    });
    PlaceAt(lock.Transform(), {1.0f, 0.5f}, {V::LOCK_ICON_SIZE, V::LOCK_ICON_SIZE}, {-V::LOCK_INSET, 0.0f});

    // Selected: a gold outline just outside the button, and a check at its right.
    Engine::SceneObject& outline = UiFactory::Stretched(
        scene, object, "SelectedOutline",
        {-V::OUTLINE_OUTSET, -V::OUTLINE_OUTSET, -V::OUTLINE_OUTSET, -V::OUTLINE_OUTSET});
    // Put together by hand instead of through AddPanelFace, because the ring also needs its own
    // edge width.
    Engine::Image& ring = UiFactory::AddImage(outline, Engine::Color::White(), false);
    PanelPicture& ringPicture = outline.AddComponent<PanelPicture>();
    ringPicture.Target = &ring;
    ringPicture.Fill = Engine::Color::Clear();
    ringPicture.Edge = V::OUTLINE_COLOR;
    ringPicture.EdgeWidth = V::OUTLINE_WIDTH;
    // The outline runs OUTLINE_OUTSET outside the button, so its corner needs a radius larger by
    // the same amount to stay parallel to the button's corner of 24. With an outset of 6 that
    // makes 30.
    ringPicture.CornerRadius = 24.0f + V::OUTLINE_OUTSET;
    Engine::Image& check =
        AddIcon(scene, outline, "Check", [](Painter& painter, const PixelRect& box, float) {
            MenuIcons::Check(painter, box, V::OUTLINE_COLOR);
        });
    // The outline's right edge lies OUTLINE_OUTSET beyond the button's, so that much is taken off
    // again. The check thus appears exactly where the lock would be.
    PlaceAt(check.Transform(), {1.0f, 0.5f}, {V::LOCK_ICON_SIZE, V::LOCK_ICON_SIZE},
            {-V::LOCK_INSET - V::OUTLINE_OUTSET, 0.0f});
    outline.SetActive(false);

    // Added once its parts exist. ParentMenu is not set here; BuildSelection does that for the
    // button it gets back.
    AnimationButton& button = object.AddComponent<AnimationButton>();
    button.AnimationIndex = index;
    button.Button = &control;
    button.Locker = &locker;
    button.SelectedOutline = &outline;
    return button;
}

// Builds the look of a switch without any behaviour. The result holds references to objects in the
// scene, and the callers use them to attach what the switch controls.
MenusBuilder::ToggleRow MenusBuilder::BuildToggleRow(Engine::Scene& scene, Panel& panel,
                                                     std::string_view name, std::string_view text) {
    Engine::SceneObject& row = AddRow(scene, panel, name, V::TOGGLE_ROW_HEIGHT);
    // The whole row is the switch.
    UiFactory::AddImage(row, Engine::Color::Clear(), true);
    Engine::Toggle& toggle = row.AddComponent<Engine::Toggle>();

    Engine::SceneObject& box = scene.CreateObject("Box", &row);
    PlaceAt(box.Transform(), {0.0f, 0.5f}, {V::TOGGLE_BOX_SIZE, V::TOGGLE_BOX_SIZE}, {8.0f, 0.0f});
    Engine::Image& boxFace = AddPanelFace(box, V::TOGGLE_BOX_COLOR, V::PANEL_EDGE, 14.0f, false);
    Engine::Image& check =
        AddIcon(scene, box, "Checkmark", [](Painter& painter, const PixelRect& box, float) {
            MenuIcons::Check(painter, box, V::CHECK_COLOR);
        });
    UiFactory::Stretch(check.Transform(), {6.0f, 6.0f, 6.0f, 6.0f});
    toggle.SetCheckmark(Engine::Ref<Engine::Graphic>(&check));

    Engine::Label& label = UiFactory::AddLabel(scene, row, text, V::TEXT_FONT_SIZE, V::TEXT_COLOR, false);
    label.SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The caption starts where the box ends plus a gap of 24. The box begins at 8, so a box of 56
    // would put the text at 88.
    UiFactory::Stretch(label.Transform(), {8.0f + V::TOGGLE_BOX_SIZE + 24.0f, 0.0f, 0.0f, 0.0f});
    return {row, toggle, boxFace, check, label};
}

// Adds two rows, the switch and a line of text under it. The line is empty here, because
// ToggleLook holds the three wordings for the locked, on and off states and is given the label to
// show them in.
void MenusBuilder::BuildRandomToggle(Engine::Scene& scene, Panel& panel, Menus& menus) {
    const ToggleRow row = BuildToggleRow(scene, panel, "RandomToggle", "A random animation at each win");
    Engine::Toggle& toggle = row.Switch;

    Engine::SceneObject& hintRow = AddRow(scene, panel, "RandomHint", V::HINT_HEIGHT);
    Engine::Label& hint = UiFactory::AddLabel(scene, hintRow, "", V::HINT_FONT_SIZE, V::HINT_COLOR, false);

    Quorvel::UI::ToggleLook& look = row.Object.AddComponent<Quorvel::UI::ToggleLook>();
    look.Target = &toggle;
    // The parts that fade together when the switch is dimmed. The hint is not among them, so the
    // line that explains the lock is left as it is.
    look.Dimmed = {Engine::Ref<Engine::Graphic>(&row.BoxFace), Engine::Ref<Engine::Graphic>(&row.Check),
                   Engine::Ref<Engine::Graphic>(&row.Label)};
    look.Hint = &hint;
    look.LockedHint = "Unlock every animation to choose this";
    look.OnHint = "Any of them may play at each win";
    look.OffHint = "The outlined animation plays at each win";
    menus.RandomToggle = &toggle;
}

// --- the sound

void MenusBuilder::BuildSound(Engine::Scene& scene, Engine::SceneObject& canvas, Engine::SceneObject& frame,
                              Menus& menus) {
    // The rows are the header, the statistics and restart buttons, the volume caption, the slider,
    // the player's options and the close row.
    Engine::SceneObject& backdrop = BuildBackdrop(scene, canvas, "SoundBackdrop");
    Panel panel = BuildPanel(scene, frame, "SoundOptions");
    SoundOptionsUI& menu = panel.Object->AddComponent<SoundOptionsUI>();
    menu.Gradient = &backdrop.Transform();
    menus.Sound = &menu;

    menus.SoundCloseIcon = &BuildHeader(scene, panel, "Options");
    Engine::SceneObject& statisticsRow = AddRow(scene, panel, "StatisticsRow", V::CLOSE_ROW_HEIGHT);
    const Engine::Vector2 actionSize{V::STATISTICS_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT};
    menus.StatisticsOpen =
        &BuildTextButton(scene, statisticsRow, "StatisticsButton", "Statistics", actionSize.X, actionSize.Y);
    // Moves the button from the middle of the row, where BuildTextButton put it, to the left edge.
    // Its neighbour goes to the right edge in the same way.
    PlaceAt(menus.StatisticsOpen->Transform(), {0.0f, 0.5f}, actionSize, {});
    menus.RestartDeal = &BuildTextButton(scene, statisticsRow, "RestartDealButton", "Restart this deal",
                                         actionSize.X, actionSize.Y);
    PlaceAt(menus.RestartDeal->Transform(), {1.0f, 0.5f}, actionSize, {});
    // The longer caption keeps a margin inside its button on the narrowest window.
    if (auto* caption = menus.RestartDeal->Object().GetComponentInChildren<Engine::Label>()) {
        caption->SetFontSize(V::TEXT_FONT_SIZE);
    }
    // The question is created in the scene and not inside this panel. It therefore can still be
    // shown after the options have closed, which is the order the restart listener in Bind uses.
    menus.RestartDealConfirm = &DialogBuilder::BuildQuestion(scene, "RestartDealConfirm",
                                                             "Restart this deal?", "Restart", "Keep playing");

    Engine::SceneObject& volumeRow = AddRow(scene, panel, "Volume", V::VOLUME_ROW_HEIGHT);
    Engine::Image& speaker =
        AddIcon(scene, volumeRow, "Speaker", [](Painter& painter, const PixelRect& box, float) {
            MenuIcons::Speaker(painter, box, V::TEXT_COLOR);
        });
    PlaceAt(speaker.Transform(), {0.0f, 0.5f}, {V::SPEAKER_ICON_SIZE, V::SPEAKER_ICON_SIZE},
            {V::SLIDER_INSET - 24.0f, 0.0f});
    Engine::Label& name = UiFactory::AddLabel(scene, volumeRow, "Volume of the card sounds",
                                              V::TEXT_FONT_SIZE, V::TEXT_COLOR, false);
    name.SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The speaker begins at SLIDER_INSET - 24, so this leaves 24 between it and the text. With an
    // inset of 60 and an icon of 48 the icon covers 36 to 84 and the text starts at 108.
    UiFactory::Stretch(name.Transform(), {V::SLIDER_INSET + V::SPEAKER_ICON_SIZE, 0.0f, 0.0f, 0.0f});
    Engine::Label& percent =
        UiFactory::AddLabel(scene, volumeRow, "", V::TEXT_FONT_SIZE, V::TEXT_COLOR, true);
    percent.SetAlignment(Engine::TextAnchor::MiddleRight);
    // The same inset as the speaker has on the left, so the row looks balanced.
    UiFactory::Stretch(percent.Transform(), {0.0f, V::SLIDER_INSET - 24.0f, 0.0f, 0.0f});

    Engine::SceneObject& sliderRow = AddRow(scene, panel, "SliderRow", V::SLIDER_ROW_HEIGHT);
    Engine::SceneObject& area =
        UiFactory::Stretched(scene, sliderRow, "SoundSlider", {V::SLIDER_INSET, V::SLIDER_INSET, 0.0f, 0.0f});
    // Clear and as tall as the row: the handle is easy to catch.
    UiFactory::AddImage(area, Engine::Color::Clear(), true);
    Engine::Slider& slider = area.AddComponent<Engine::Slider>();
    // The slider's value goes to the speaker's Volume callback unchanged, so 0 to 1 is also the
    // scale of the volume there.
    slider.SetRange(0.0f, 1.0f);

    // Track, fill and handle are created in this order so that each is drawn over the one before.
    Engine::SceneObject& track = scene.CreateObject("Track", &area);
    Engine::RectTransform& trackRect = track.Transform();
    trackRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    trackRect.SetPivot({0.5f, 0.5f});
    trackRect.SetSizeDelta({0.0f, V::SLIDER_TRACK_HEIGHT});
    UiFactory::AddImage(track, V::TRACK_COLOR, false);
    Engine::SceneObject& fill = scene.CreateObject("Fill", &area);
    Engine::RectTransform& fillRect = fill.Transform();
    fillRect.SetAnchors({0.0f, 0.5f}, {1.0f, 0.5f});
    // The pivot at the left edge keeps the fill's left end in place when its width changes.
    fillRect.SetPivot({0.0f, 0.5f});
    fillRect.SetSizeDelta({0.0f, V::SLIDER_TRACK_HEIGHT});
    UiFactory::AddImage(fill, V::FILL_COLOR, false);
    Engine::Image& handle =
        AddIcon(scene, area, "Handle", [](Painter& painter, const PixelRect& box, float scale) {
            const float radius = 0.5f * std::min(box.Width, box.Height);
            painter.FillCircle(box.Center(), radius, V::TRACK_COLOR);
            // The smaller disc over the first leaves a rim in the track's colour. The rim is 4
            // units wide but at least one pixel: a scale of 2 gives 8 pixels, and a scale of 0.1
            // would give 0.4 and is raised to 1.
            painter.FillCircle(box.Center(), radius - std::max(1.0f, 4.0f * scale), V::HANDLE_COLOR);
        });
    PlaceAt(handle.Transform(), {0.5f, 0.5f}, {V::SLIDER_HANDLE_SIZE, V::SLIDER_HANDLE_SIZE}, {0.0f, 0.0f});
    slider.SetFillRect(&fillRect);
    slider.SetHandleRect(&handle.Transform());

    Quorvel::UI::VolumeLabel& volumeLabel = volumeRow.AddComponent<Quorvel::UI::VolumeLabel>();
    volumeLabel.Source = &slider;
    volumeLabel.Target = &percent;
    Quorvel::UI::VolumeSpeaker& shown = speaker.Object().AddComponent<Quorvel::UI::VolumeSpeaker>();
    // AddIcon returns just the image, so the picture is fetched from the same object. From the
    // first call of Paint on, its drawing replaces the one given to AddIcon above.
    if (IconPicture* picture = speaker.Object().GetComponent<IconPicture>()) {
        shown.Paint = SpeakerPainter(picture, V::TEXT_COLOR);
    }
    menus.Speaker = &shown;
    Engine::Ref<Engine::Slider> source = &slider;
    // Reads the slider and not the profile, so this speaker agrees with the handle next to it.
    // Without a slider it reports no value instead of a volume of zero.
    shown.Volume = [source]() -> std::optional<float> {
        const Engine::Slider* value = source.Get();
        return value != nullptr ? std::optional<float>(value->Value()) : std::nullopt;
    };
    menu.SoundSlider = &slider;
    menus.VolumeSlider = &slider;
    // Adds its rows to the same panel, so it has to run before the close row and FinishPanel.
    BuildOptions(scene, panel, menus);
    menus.SoundClose = &BuildCloseRow(scene, panel);
    FinishPanel(panel);
}

// The player's options under the volume: each a toggle stored in the profile, with a line saying
// what it does.
void MenusBuilder::BuildOptions(Engine::Scene& scene, Panel& panel, Menus& menus) {
    using Profile = Quorvel::Controller::PlayerProfile;
    // One switch of the list: Name is used for the scene objects, Text and Hint are shown to the
    // player, and Read and Write connect it to a single setting of the profile.
    struct Option {
        const char* Name;
        const char* Text;
        const char* Hint;
        std::function<bool(const Profile&)> Read;
        std::function<void(Profile&, bool)> Write;
    };
    const Option options[] = {
        {"FourColourSuits", "Four-colour suits", "Diamonds orange and clubs blue",
         [](const Profile& p) { return p.FourColourSuits; },
         [](Profile& p, bool on) { p.FourColourSuits = on; }},
        // Shown as it acts (the system's wish until the player chooses); a tap is the player's choice.
        {"ReduceMotion", "Reduce motion", "Short slides instead of flights, a still win",
         [](const Profile& p) { return p.MotionReduced(); },
         [](Profile& p, bool on) { p.ReduceMotion = on; }},
        {"WinnableDeals", "Deals that can be won", "Each new deal proved winnable first",
         [](const Profile& p) { return p.WinnableDeals; }, [](Profile& p, bool on) { p.WinnableDeals = on; }},
    };
    // Called before the loop so that the rule stands above the switches.
    BuildRuleRow(scene, panel, menus);
    for (const Option& option : options) {
        const ToggleRow row = BuildToggleRow(scene, panel, option.Name, option.Text);
        // Gives names such as FourColourSuitsHint. The joined string is a temporary that lives
        // until AddRow returns, which is long enough for the view passed to it.
        Engine::SceneObject& hintRow =
            AddRow(scene, panel, std::string(option.Name) + "Hint", V::HINT_HEIGHT);
        UiFactory::AddLabel(scene, hintRow, option.Hint, V::HINT_FONT_SIZE, V::HINT_COLOR, false);
        auto& stored = row.Object.AddComponent<Quorvel::UI::ProfileOptionToggle>();
        stored.Target = &row.Switch;
        // Read and Write are copied into the component, as the options array is gone when this
        // method returns.
        stored.Read = option.Read;
        stored.Write = option.Write;
        // Kept in the order of the array, so a position in OptionToggles corresponds to a position
        // there.
        menus.OptionToggles.emplace_back(&row.Switch);
    }
}

// The rule of the next deal: the row names it, a tap moves to the next one. One row, so that the
// panel stays within a phone's screen; its caption says when a change applies.
void MenusBuilder::BuildRuleRow(Engine::Scene& scene, Panel& panel, Menus& menus) {
    // Caption and value share the row, one aligned to the left and the other to the right, and
    // both span nearly its full width. Long texts would therefore meet in the middle instead of
    // wrapping into columns.
    Engine::SceneObject& row = AddRow(scene, panel, "DealRule", V::RULE_ROW_HEIGHT);
    // The whole row is the button.
    UiFactory::AddImage(row, Engine::Color::Clear(), true);
    Engine::Button& button = row.AddComponent<Engine::Button>();
    Engine::Label& caption =
        UiFactory::AddLabel(scene, row, "Rules of the next deal", V::TEXT_FONT_SIZE, V::TEXT_COLOR, false);
    caption.SetAlignment(Engine::TextAnchor::MiddleLeft);
    UiFactory::Stretch(caption.Transform(), {8.0f, 0.0f, 0.0f, 0.0f});
    // Empty for now: RuleOptionRow is given this label to show the rule's name in, and the button
    // whose taps change it.
    Engine::Label& value = UiFactory::AddLabel(scene, row, "", V::TEXT_FONT_SIZE, V::TEXT_COLOR, true);
    value.SetAlignment(Engine::TextAnchor::MiddleRight);
    UiFactory::Stretch(value.Transform(), {0.0f, 8.0f, 0.0f, 0.0f});
    auto& stored = row.AddComponent<Quorvel::UI::RuleOptionRow>();
    stored.Target = &button;
    stored.Value = &value;
    menus.DealRule = &button;
    menus.DealRuleName = &value;
}

// --- statistics

void MenusBuilder::BuildStatistics(Engine::Scene& scene, Engine::SceneObject& canvas,
                                   Engine::SceneObject& frame, Menus& menus) {
    using Quorvel::Controller::Statistics;
    // The rows are the header, two rows of figures, a caption, the strip, the chart, and a last
    // row with two buttons. No numbers are read while building; that is left to the Fill callback
    // set further down.
    Engine::SceneObject& backdrop = BuildBackdrop(scene, canvas, "StatisticsBackdrop");
    Panel panel = BuildPanel(scene, frame, "Statistics");
    auto& menu = panel.Object->AddComponent<Quorvel::UI::StatisticsUI>();
    menu.Gradient = &backdrop.Transform();
    menus.Statistics = &menu;
    menus.StatisticsCloseIcon = &BuildHeader(scene, panel, "Statistics");

    // Caption serves both as the text under the figure and as the name of its cell. Value turns a
    // set of statistics into the text to show.
    struct Figure {
        const char* Caption;
        std::function<std::string(const Statistics&)> Value;
    };
    // The order here is the order on screen, four to a row. "Lost" is worked out as played minus
    // won, so 12 played and 5 won show 7.
    const Figure figures[] = {
        {"Played", [](const Statistics& s) { return std::to_string(s.GamesPlayed()); }},
        {"Won", [](const Statistics& s) { return std::to_string(s.GamesWon()); }},
        {"Lost", [](const Statistics& s) { return std::to_string(s.GamesPlayed() - s.GamesWon()); }},
        {"Win rate", [](const Statistics& s) { return StatisticsTexts::WinRate(s); }},
        {"Streak", [](const Statistics& s) { return std::to_string(s.CurrentStreak()); }},
        {"Best streak", [](const Statistics& s) { return std::to_string(s.BestStreak()); }},
        {"Fastest win",
         [](const Statistics& s) { return StatisticsTexts::Duration(s.FastestWinMilliseconds()); }},
        {"Fewest moves",
         [](const Statistics& s) {
             // Without a count to show, this takes the text that Duration gives for an empty
             // value. The count is tested before it is dereferenced.
             return s.FewestWinMoves() ? std::to_string(*s.FewestWinMoves()) : StatisticsTexts::Duration({});
         }},
    };
    constexpr int PER_ROW = 4;
    std::vector<std::function<std::string(const Statistics&)>> reads;
    Engine::SceneObject* row = nullptr;
    for (int i = 0; i < static_cast<int>(std::size(figures)); ++i) {
        // Begins a new row at every fourth figure, so the eight figures make Figures0 and
        // Figures1. At i = 0 this also sets the row pointer before its first use.
        if (i % PER_ROW == 0) {
            row = &AddRow(scene, panel, "Figures" + std::to_string(i / PER_ROW), V::FIGURE_ROW_HEIGHT);
        }
        Engine::SceneObject& cell = scene.CreateObject(figures[i].Caption, row);
        // The cell's left edge as a share of the row. Figure 5 is in column 1 and spans 0.25 to
        // 0.5. The cast matters: in whole numbers 1 / 4 would be 0, and all cells would lie on top
        // of each other.
        const float left = static_cast<float>(i % PER_ROW) / PER_ROW;
        cell.Transform().SetAnchors({left, 0.0f}, {left + 1.0f / PER_ROW, 1.0f});
        cell.Transform().SetSizeDelta({0.0f, 0.0f});
        Engine::Label& value = UiFactory::AddLabel(scene, cell, "", V::FIGURE_FONT_SIZE, V::TEXT_COLOR, true);
        // The value keeps the top FIGURE_VALUE_HEIGHT of the cell and the caption gets the rest,
        // so the two meet without overlapping. In a row of 100 with a value height of 60, the
        // value leaves 40 free below and the caption 60 above.
        UiFactory::Stretch(value.Transform(),
                           {0.0f, 0.0f, 0.0f, V::FIGURE_ROW_HEIGHT - V::FIGURE_VALUE_HEIGHT});
        Engine::Label& caption =
            UiFactory::AddLabel(scene, cell, figures[i].Caption, V::HINT_FONT_SIZE, V::HINT_COLOR, false);
        UiFactory::Stretch(caption.Transform(), {0.0f, 0.0f, V::FIGURE_VALUE_HEIGHT, 0.0f});
        // The labels and the functions in reads are added in step, because Fill pairs them by
        // position. A label added without its function would shift the figures or run past the
        // end.
        menus.StatisticsFigures.emplace_back(&value);
        reads.push_back(figures[i].Value);
    }

    Engine::SceneObject& recentRow = AddRow(scene, panel, "RecentCaption", V::HINT_HEIGHT);
    UiFactory::AddLabel(scene, recentRow,
                        "The last " + std::to_string(Statistics::RECENT_GAMES) +
                            " games: won, lost, win rate",
                        V::HINT_FONT_SIZE, V::HINT_COLOR, false);
    // Collects the strip and the chart so that Fill can repaint them. Both are the same component
    // and differ in Shows and in the height of their row.
    std::vector<Engine::Ref<StatisticsPicture>> pictures;
    for (auto [name, kind, height] : {std::tuple{"Strip", StatisticsPicture::Kind::Strip, V::STRIP_HEIGHT},
                                      std::tuple{"Chart", StatisticsPicture::Kind::Chart, V::CHART_HEIGHT}}) {
        Engine::SceneObject& pictureRow = AddRow(scene, panel, name, height);
        Engine::Image& image = UiFactory::AddImage(pictureRow, Engine::Color::White(), false);
        auto& picture = pictureRow.AddComponent<StatisticsPicture>();
        picture.Target = &image;
        picture.Shows = kind;
        pictures.emplace_back(&picture);
    }

    Engine::SceneObject& buttons = AddRow(scene, panel, "Buttons", V::CLOSE_ROW_HEIGHT);
    Engine::Button& reset = BuildTextButton(scene, buttons, "ResetButton", "Reset statistics",
                                            V::STATISTICS_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT);
    PlaceAt(reset.Transform(), {0.0f, 0.5f}, {V::STATISTICS_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT},
            {});
    Engine::Button& close = BuildTextButton(scene, buttons, "CloseButton", "Close",
                                            V::STATISTICS_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT);
    PlaceAt(close.Transform(), {1.0f, 0.5f}, {V::STATISTICS_BUTTON_WIDTH, SceneValues::BAR_BUTTON_HEIGHT},
            {});
    // Bind attaches the clicks through these references, so both buttons have to be recorded here.
    menus.StatisticsReset = &reset;
    menus.StatisticsClose = &close;
    FinishPanel(panel);

    // A copy for the callback, which outlives both this method and the caller's local menus value.
    std::vector<Engine::Ref<Engine::Label>> values = menus.StatisticsFigures;
    menu.Fill = [values, reads, pictures] {
        // This method is given no manager, so the callback asks for the current instance each time
        // it runs.
        const Quorvel::Manager::GameManager* manager = Quorvel::Manager::GameManager::Instance();
        // Without a manager or statistics a default set is shown, so the labels still get text.
        // Working on a copy makes all figures come from the same moment.
        const Statistics shown =
            manager != nullptr && manager->Statistics() != nullptr ? *manager->Statistics() : Statistics();
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (Engine::Label* label = values[i].Get()) {
                label->SetText(reads[i](shown));
            }
        }
        // The pictures are not handed the copy above; they are just told to paint again.
        for (const Engine::Ref<StatisticsPicture>& picture : pictures) {
            if (StatisticsPicture* shownPicture = picture.Get()) {
                shownPicture->Repaint();
            }
        }
    };
    Quorvel::UI::ConfirmDialog& confirm = DialogBuilder::BuildQuestion(
        scene, "StatisticsResetConfirm", "Reset statistics?", "Reset", "Keep them");
    menus.StatisticsResetConfirm = &confirm;
}

// --- bindings

void MenusBuilder::Bind(const BoardLayout& layout, Menus& menus,
                        const Engine::Ref<Quorvel::Manager::GameManager>& manager) {
    // The listeners capture this copy. Capturing menus itself would leave them with a reference to
    // a local value of Build.
    Engine::Ref<InGameUI> inGame = menus.InGame;
    // While input is locked the locker covers the bar and takes every press: the menu buttons
    // then look as disabled as "New game" and "Undo".
    for (const BoardLayout::BarButton* control : {&layout.Collection, &layout.Sound}) {
        if (Engine::Button* button = control->Button.Get()) {
            auto& availability = button->Object().AddComponent<Quorvel::UI::ButtonAvailability>();
            availability.Manager = manager;
            availability.Target = control->Button;
            // The label and the icon are passed on as plain graphics, the common type the
            // availability component works with.
            availability.Caption = Engine::Ref<Engine::Graphic>(control->Label.Get());
            availability.Icon = Engine::Ref<Engine::Graphic>(control->Icon.Get());
        }
    }
    // The bar's speaker shows the player's volume, also while the slider moves.
    if (Engine::Image* icon = layout.Sound.Icon.Get()) {
        Quorvel::UI::VolumeSpeaker& speaker = icon->Object().AddComponent<Quorvel::UI::VolumeSpeaker>();
        // The bar's icon is painted in the bar's label colour, while the one in the options panel
        // uses the panel's text colour.
        if (IconPicture* picture = icon->Object().GetComponent<IconPicture>()) {
            speaker.Paint = SpeakerPainter(picture, SceneValues::BAR_LABEL_COLOR);
        }
        speaker.Volume = [manager]() -> std::optional<float> {
            const Quorvel::Manager::GameManager* game = manager.Get();
            // Manager and profile are looked up on every call and not kept. While either is absent
            // there is no volume to report.
            if (game == nullptr || game->PlayerProfile() == nullptr) {
                return std::nullopt;
            }
            return game->PlayerProfile()->SoundVolume;
        };
    }
    // Goes through InGameUI instead of opening the panel directly, unlike the statistics.
    if (Engine::Button* collection = layout.Collection.Button.Get()) {
        collection->OnClick().AddListener([inGame] {
            if (InGameUI* ui = inGame.Get()) {
                ui->OpenAnimationSelection();
            }
        });
    }
    if (Engine::Button* sound = layout.Sound.Button.Get()) {
        sound->OnClick().AddListener([inGame] {
            if (InGameUI* ui = inGame.Get()) {
                ui->OpenSoundOptions();
            }
        });
    }
    for (const Engine::Ref<AnimationButton>& ref : menus.AnimationButtons) {
        // The button is used here without a test, since BuildSelection has just made it. The
        // callback does test its reference, as it runs at some later time.
        ref->Button->OnClick().AddListener([ref] {
            if (AnimationButton* button = ref.Get()) {
                button->OnAnimationButtonClicked();
            }
        });
    }
    // The menu parameter is auto because the three menus are of different types. The IsOpen test
    // makes a press on a menu that is already closed do nothing. The control is not tested, so
    // every button passed in must have been built.
    auto closes = [](Engine::Button* control, auto menu) {
        control->OnClick().AddListener([menu] {
            if (auto* open = menu.Get(); open != nullptr && open->IsOpen()) {
                open->CloseMenu();
            }
        });
    };
    // Each menu can be closed in two ways, with the button in its bottom row and with the cross in
    // its header.
    closes(menus.SelectionClose.Get(), menus.Selection);
    closes(menus.SelectionCloseIcon.Get(), menus.Selection);
    closes(menus.SoundClose.Get(), menus.Sound);
    closes(menus.SoundCloseIcon.Get(), menus.Sound);
    closes(menus.StatisticsClose.Get(), menus.Statistics);
    closes(menus.StatisticsCloseIcon.Get(), menus.Statistics);
    // The options panel gives way to the statistics.
    menus.StatisticsOpen->OnClick().AddListener([sound = menus.Sound, statistics = menus.Statistics] {
        // The options are closed before the statistics open, so the two panels do not overlap. If
        // the options are not open, the statistics still open.
        if (auto* options = sound.Get(); options != nullptr && options->IsOpen()) {
            options->CloseMenu();
        }
        if (auto* panel = statistics.Get()) {
            panel->OpenMenu();
        }
    });
    // The options close first; a game in play is dealt again only once the player says so.
    menus.RestartDeal->OnClick().AddListener(
        [sound = menus.Sound, asked = menus.RestartDealConfirm, manager] {
            if (auto* options = sound.Get(); options != nullptr && options->IsOpen()) {
                options->CloseMenu();
            }
            // One closure for both ways, restarting at once or after the question. The manager is
            // looked up when it runs, because the answer may come much later than the press.
            auto restart = [manager] {
                if (auto* current = manager.Get()) {
                    current->RestartDeal();
                }
            };
            const auto* current = manager.Get();
            const Quorvel::Controller::Game* game = current != nullptr ? current->Game() : nullptr;
            // Asks only when there is progress to lose. A fresh deal with no moves and a game
            // already won are dealt again at once; from the player's first move until the win the
            // question comes first. If there is no dialog, the deal restarts without asking.
            if (asked && game != nullptr && !game->IsWon() && !game->PlayerMoves().empty()) {
                // The return below is essential: without it the deal would restart while the
                // question is still on screen.
                asked->Ask(restart);
                return;
            }
            restart();
        });
    menus.StatisticsReset->OnClick().AddListener(
        [asked = menus.StatisticsResetConfirm, statistics = menus.Statistics, manager] {
            // Here a missing dialog means that nothing happens: unlike a restart, the statistics
            // are never reset without a confirmation.
            if (Quorvel::UI::ConfirmDialog* question = asked.Get()) {
                question->Ask([statistics, manager] {
                    if (auto* current = manager.Get()) {
                        current->ResetStatistics();
                    }
                    // Refreshed after the reset, so that the panel behind the question does not
                    // keep showing the old figures.
                    if (auto* panel = statistics.Get()) {
                        panel->Refresh();
                    }
                });
            }
        });
}

} // namespace Content
