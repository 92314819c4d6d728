/*
 * Builds the board's tree of scene objects and records references to the parts that game
 * components need later. Build makes the canvas and its frame, then hands one BoardLayout to a
 * helper for each region, and each helper fills in its own fields. Positions come mostly from
 * nested layout groups, while overlays, markers and the card sample leave the layout and are
 * placed by anchors. The order of creation matters throughout: it sets both the place within a
 * group and what is drawn on top.
 */
#include "content/BoardLayoutBuilder.h"

#include <string>

#include "content/MenuIcons.h"
#include "content/UiFactory.h"
#include "engine/ui/RectTransform.h"

namespace Content {

namespace {

// Card size on a board of the full reference width. Both values are fixed at compile time, so they
// do not follow a frame that is narrowed later.
constexpr float CARD_WIDTH = SceneValues::CardWidthFor(SceneValues::BOARD_WIDTH);
constexpr float CARD_HEIGHT = CARD_WIDTH * SceneValues::CARD_RATIO;

} // namespace

BoardLayout BoardLayoutBuilder::Build(Engine::Scene& scene) {
    BoardLayout layout;

    Engine::SceneObject& canvasObject = scene.CreateObject("BoardCanvas");
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(SceneValues::BOARD_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);
    layout.BoardCanvas = &canvas;

    // Made before the play zone so that it lies behind it.
    layout.Felt = &UiFactory::Stretched(scene, canvasObject, "Felt");

    Engine::SceneObject& playZone = UiFactory::Stretched(scene, canvasObject, "PlayZone");
    layout.PlayZone = &playZone.Transform();

    // The frame spans the zone's height and the reference's width (BoardFitter narrows it when
    // the safe area is narrower).
    Engine::SceneObject& frame = scene.CreateObject("Board", &playZone);
    Engine::RectTransform& frameRect = frame.Transform();
    // The anchors meet horizontally and span the parent vertically. The width in the size delta is
    // therefore absolute, while a height of 0 means exactly as tall as the zone.
    frameRect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    frameRect.SetPivot({0.5f, 0.5f});
    frameRect.SetSizeDelta({SceneValues::BOARD_WIDTH, 0.0f});
    frameRect.SetAnchoredPosition({0.0f, 0.0f});
    layout.BoardFrame = &frameRect;
    auto& frameGroup =
        UiFactory::AddGroup<Engine::VerticalLayoutGroup>(frame, SceneValues::ROW_GAP, true, false);
    frameGroup.SetPadding({SceneValues::SIDE_PADDING, SceneValues::SIDE_PADDING, SceneValues::TOP_PADDING,
                           SceneValues::BOTTOM_PADDING});

    // The frame's vertical group stacks its children in the order they are made, so these calls
    // must stay in the order top row, columns, bar. The card sample opts out of the layout and
    // takes no place in the stack.
    BuildTopRow(scene, frame, layout);
    BuildColumns(scene, frame, layout);
    BuildBar(scene, frame, layout);
    BuildCardSample(scene, frame, layout);

    // Last child of the board canvas: what moves under it is drawn over every stack.
    Engine::SceneObject& moving = UiFactory::Stretched(scene, canvasObject, "DraggedCardRect");
    layout.DraggedCardRect = &moving.Transform();

    BuildLocker(scene, layout);
    return layout;
}

// The row reads from left to right: the foundations, an elastic space, then the draw pile.
void BoardLayoutBuilder::BuildTopRow(Engine::Scene& scene, Engine::SceneObject& frame, BoardLayout& layout) {
    Engine::SceneObject& row = scene.CreateObject("TopRow", &frame);
    UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(row, SceneValues::COLUMN_GAP, false, false);

    for (std::size_t i = 0; i < layout.Foundations.size(); ++i) {
        Engine::SceneObject& place = scene.CreateObject("Foundation" + std::to_string(i), &row);
        // The foundation's card lies in a layout, so that a card dropped back lands in place.
        UiFactory::AddGroup<Engine::VerticalLayoutGroup>(place, 0.0f, true, true);
        BoardLayout::Foundation& foundation = layout.Foundations[i];
        foundation.Root = &place;
        foundation.Layout = &UiFactory::AddLayoutElement(place, CARD_WIDTH, CARD_HEIGHT);
        // Its own group expands the card inside; the place itself must not grow in the row.
        foundation.Layout->SetFlexibleWidth(0.0f);
        foundation.Layout->SetFlexibleHeight(0.0f);
        Engine::SceneObject& outline = UiFactory::Stretched(scene, place, "EmptyPlace");
        // Without this the outline would be laid out as if it were a card and would compete with
        // the real card for the place.
        UiFactory::IgnoreLayout(outline);
        foundation.Outline = &UiFactory::AddImage(outline, Engine::Color::White(), false);
        // Made after the outline, so that it is drawn over it.
        foundation.DropHighlight = &BuildDropHighlight(scene, place);
    }

    Engine::SceneObject& spacer = scene.CreateObject("Space", &row);
    // The space asks for no width of its own but takes all that is left over, which pushes the
    // draw pile to the right edge while the foundations keep their size.
    UiFactory::AddLayoutElement(spacer, 0.0f, 0.0f).SetFlexibleWidth(1.0f);

    BoardLayout::DrawPile& pile = layout.Pile;
    Engine::SceneObject& pileObject = scene.CreateObject("DrawPile", &row);
    UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(pileObject, SceneValues::COLUMN_GAP, false, false);
    pile.Root = &pileObject;

    // Newest drawn card on the right, next to the stock; older ones peek out to its left.
    Engine::SceneObject& fan = scene.CreateObject("DrawnCards", &pileObject);
    pile.DrawnCardRT = &fan.Transform();
    // The negative gap makes the cards overlap. With cards 100 wide and an overlap of 0.6, say,
    // the gap is -60 and each card starts 40 to the right of the one before it.
    pile.DrawnCardsLayout = &UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(
        fan, -CARD_WIDTH * SceneValues::DRAWN_CARD_OVERLAP, false, false, Engine::TextAnchor::UpperRight);

    // Makes one of the two stock places and stores its parts through the reference parameters. The
    // object itself is returned so that the caller can switch it off.
    auto stockPlace = [&](const char* name, Engine::Ref<Engine::Image>& image,
                          Engine::Ref<Engine::LayoutElement>& size,
                          Engine::Ref<Engine::Button>& button) -> Engine::SceneObject& {
        Engine::SceneObject& object = scene.CreateObject(name, &pileObject);
        object.Transform().SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});
        image = &UiFactory::AddImage(object, Engine::Color::White(), true);
        size = &UiFactory::AddLayoutElement(object, CARD_WIDTH, CARD_HEIGHT);
        button = &object.AddComponent<Engine::Button>();
        return object;
    };
    // Both places are built alike, each with its own button, and only the filled stock is active
    // at the start.
    stockPlace("Stock", pile.DrawCard, pile.DrawCardSize, pile.StockButton);
    stockPlace("StockEmpty", pile.DrawCardEmpty, pile.DrawCardSizeEmpty, pile.EmptyStockButton)
        .SetActive(false);
}

void BoardLayoutBuilder::BuildColumns(Engine::Scene& scene, Engine::SceneObject& frame, BoardLayout& layout) {
    Engine::SceneObject& row = scene.CreateObject("Columns", &frame);
    UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(row, SceneValues::COLUMN_GAP, true, false);
    // Takes whatever height the top row and the bar leave, however long the columns grow.
    Engine::LayoutElement& rowElement = UiFactory::AddLayoutElement(row, -1.0f, 0.0f);
    // With no minimum height the row can give way when the cards need more room than there is,
    // instead of pressing the bar out of the frame.
    rowElement.SetMinHeight(0.0f);
    rowElement.SetFlexibleHeight(1.0f);

    for (std::size_t i = 0; i < layout.Columns.size(); ++i) {
        BoardLayout::Column& column = layout.Columns[i];
        Engine::SceneObject& object = scene.CreateObject("Column" + std::to_string(i), &row);
        column.Root = &object;
        // Each column is as tall as its cards (the row does not stretch it), so that its bottom
        // edge, and the aiming point measured from it, follow the last card.
        column.Layout = &UiFactory::AddGroup<Engine::VerticalLayoutGroup>(object, 0.0f, true, false);
        column.Element = &object.AddComponent<Engine::LayoutElement>();

        // Takes part in the column's layout, so a column without cards is still one card high and
        // its drop highlight has an area to cover.
        Engine::SceneObject& empty = scene.CreateObject("EmptyCard", &object);
        column.EmptyCard = &UiFactory::AddLayoutElement(empty, -1.0f, CARD_HEIGHT);
        column.EmptyCardImage = &UiFactory::AddImage(empty, Engine::Color::White(), false);

        // Where the top of the next card goes: the column's bottom edge plus the height the view
        // sets, in the middle of the column (cards hang from their top centre).
        Engine::SceneObject& aim = scene.CreateObject("AimingPoint", &object);
        // The marker must not be stacked like a card, or it would change the column's height, from
        // which it is itself measured.
        UiFactory::IgnoreLayout(aim);
        Engine::RectTransform& aimRect = aim.Transform();
        aimRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        aimRect.SetPivot({0.5f, 1.0f});
        aimRect.SetSizeDelta({CARD_WIDTH, 0.0f});
        // The starting value suits an empty column: that is one card high, so a card's height
        // above its bottom edge is its top, where the first card hangs.
        aimRect.SetAnchoredPosition({0.0f, CARD_HEIGHT});
        column.AimingPoint = &aimRect;
        // Stretched over the column itself, so it grows and shrinks with the cards.
        column.DropHighlight = &BuildDropHighlight(scene, object);
    }
}

// The buttons stand from left to right in the order they are built here, centred as a group.
void BoardLayoutBuilder::BuildBar(Engine::Scene& scene, Engine::SceneObject& frame, BoardLayout& layout) {
    Engine::SceneObject& bar = scene.CreateObject("GameBar", &frame);
    UiFactory::AddGroup<Engine::HorizontalLayoutGroup>(bar, SceneValues::BAR_BUTTON_GAP, false, false,
                                                       Engine::TextAnchor::MiddleCenter);
    UiFactory::AddLayoutElement(bar, -1.0f, SceneValues::BAR_HEIGHT);
    layout.NewGame = BuildBarButton(scene, bar, "NewGameButton", "New game");
    layout.Undo = BuildBarButton(scene, bar, "UndoButton", "Undo");
    // The drawing is kept by the icon's component and outlives this call. It captures nothing, so
    // no reference to a local can be left dangling; keep it so when adding a button.
    layout.Hint = BuildIconBarButton(
        scene, bar, "HintButton", "Hint", [](Painter& painter, const PixelRect& box, float) {
            MenuIcons::Bulb(painter, box, SceneValues::BAR_ICON_ACCENT, SceneValues::BAR_LABEL_COLOR);
        });
    layout.Collection = BuildIconBarButton(
        scene, bar, "CollectionButton", "Collection", [](Painter& painter, const PixelRect& box, float) {
            MenuIcons::Collection(painter, box, SceneValues::BAR_LABEL_COLOR, SceneValues::BAR_BUTTON_COLOR,
                                  SceneValues::BAR_ICON_ACCENT);
        });
    layout.Sound = BuildIconBarButton(scene, bar, "SoundButton", "Options",
                                      [](Painter& painter, const PixelRect& box, float) {
                                          MenuIcons::Speaker(painter, box, SceneValues::BAR_LABEL_COLOR);
                                      });
    // A board narrowed by the safe area shrinks the buttons, never below what their texts need.
    for (const auto& [button, minWidth] :
         {std::pair{&layout.NewGame, SceneValues::BAR_BUTTON_MIN_WIDTH},
          std::pair{&layout.Undo, SceneValues::BAR_BUTTON_MIN_WIDTH},
          std::pair{&layout.Hint, SceneValues::BAR_ICON_BUTTON_MIN_WIDTH},
          std::pair{&layout.Collection, SceneValues::BAR_ICON_BUTTON_MIN_WIDTH},
          std::pair{&layout.Sound, SceneValues::BAR_ICON_BUTTON_MIN_WIDTH}}) {
        // The result is used without a check, so every bar button must carry a layout element.
        // Nothing in this builder adds one to them: it has to come from UiFactory::AddPanelButton.
        button->Button->Object().GetComponent<Engine::LayoutElement>()->SetMinWidth(minWidth);
    }
}

// Starts from an ordinary captioned button, moves its label to the bottom edge and adds a picture
// at the top.
BoardLayout::BarButton BoardLayoutBuilder::BuildIconBarButton(Engine::Scene& scene, Engine::SceneObject& bar,
                                                              std::string_view name, std::string_view caption,
                                                              IconPicture::Drawing icon) {
    BoardLayout::BarButton result =
        BuildBarButton(scene, bar, name, caption, SceneValues::BAR_ICON_BUTTON_WIDTH);
    Engine::SceneObject& object = result.Button->Object();
    // The caption along the bottom edge, the icon above it.
    Engine::Label& label = *result.Label;
    label.SetFontSize(SceneValues::BAR_CAPTION_FONT_SIZE);
    label.SetBold(false);
    Engine::RectTransform& labelRect = label.Transform();
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    labelRect.SetPivot({0.5f, 0.0f});
    // The anchors already span the button's width, so the delta adds nothing to it and sets only
    // the height.
    labelRect.SetSizeDelta({0.0f, SceneValues::BAR_CAPTION_HEIGHT});
    labelRect.SetAnchoredPosition({0.0f, SceneValues::BAR_CAPTION_BOTTOM});

    Engine::SceneObject& iconObject = scene.CreateObject("Icon", &object);
    Engine::RectTransform& iconRect = iconObject.Transform();
    iconRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    iconRect.SetPivot({0.5f, 1.0f});
    iconRect.SetSizeDelta({SceneValues::BAR_ICON_SIZE, SceneValues::BAR_ICON_SIZE});
    // Anchor and pivot are both at the top centre and y grows upwards, so the negative offset
    // moves the icon down from the top edge.
    iconRect.SetAnchoredPosition({0.0f, -SceneValues::BAR_ICON_TOP});
    Engine::Image& image = UiFactory::AddImage(iconObject, Engine::Color::White(), false);
    // The image starts plain white; this component holds the drawing and the image it is meant
    // for.
    IconPicture& picture = iconObject.AddComponent<IconPicture>();
    picture.Target = &image;
    picture.Draw = std::move(icon);
    result.Icon = &image;
    return result;
}

// Callers that pass no width, as the text buttons do, get the default from the declaration.
BoardLayout::BarButton BoardLayoutBuilder::BuildBarButton(Engine::Scene& scene, Engine::SceneObject& bar,
                                                          std::string_view name, std::string_view text,
                                                          float width) {
    UiFactory::CaptionedButton made =
        UiFactory::AddPanelButton(scene, bar, name, text, {width, SceneValues::BAR_BUTTON_HEIGHT},
                                  SceneValues::BAR_BUTTON_COLOR, SceneValues::BAR_BUTTON_FONT_SIZE);
    BoardLayout::BarButton result;
    // These addresses outlive the local struct, so its members must be references to the
    // components in the scene, not copies.
    result.Button = &made.Button;
    result.Label = &made.Label;
    return result;
}

void BoardLayoutBuilder::BuildCardSample(Engine::Scene& scene, Engine::SceneObject& frame,
                                         BoardLayout& layout) {
    // As wide as one column, from anchors alone: its width is right as soon as the frame's is,
    // without waiting for a layout pass.
    Engine::SceneObject& sample = scene.CreateObject("CardSizeSample", &frame);
    UiFactory::IgnoreLayout(sample);
    Engine::RectTransform& rect = sample.Transform();
    const float columns = static_cast<float>(SceneValues::COLUMN_COUNT);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f / columns, 1.0f});
    rect.SetPivot({0.0f, 1.0f});
    // The anchors give the frame's width divided by the columns, and the delta takes off each
    // column's share of padding and gaps. With 7 columns, padding 10, gaps of 5 and a frame 750
    // wide, say, that is (750 - 20 - 30) / 7 = 100. The height stays the reference card height
    // whatever the width.
    rect.SetSizeDelta(
        {-(2.0f * SceneValues::SIDE_PADDING + (columns - 1.0f) * SceneValues::COLUMN_GAP) / columns,
         CARD_HEIGHT});
    // Moves the sample to the inner corner of the padding, where the first foundation stands.
    rect.SetAnchoredPosition({SceneValues::SIDE_PADDING, -SceneValues::TOP_PADDING});
    layout.CardSample = &rect;
}

// Shared by foundations and columns. The highlight is a child of the stack, follows its size and
// is returned hidden, for the caller to keep a reference to.
Engine::SceneObject& BoardLayoutBuilder::BuildDropHighlight(Engine::Scene& scene,
                                                            Engine::SceneObject& stack) {
    const float out = SceneValues::DROP_HIGHLIGHT_OUTSET;
    Engine::SceneObject& frame =
        UiFactory::Stretched(scene, stack, "DropHighlight", {-out, -out, -out, -out});
    UiFactory::IgnoreLayout(frame);
    // Takes no presses, so a shown highlight does not get in the way of the cards beneath it.
    UiFactory::AddImage(frame, SceneValues::DROP_HIGHLIGHT_FILL, false);
    UiFactory::AddEdgeBars(scene, frame, SceneValues::DROP_HIGHLIGHT_EDGE_WIDTH,
                           SceneValues::DROP_HIGHLIGHT_EDGE);
    frame.SetActive(false);
    return frame;
}

void BoardLayoutBuilder::BuildLocker(Engine::Scene& scene, BoardLayout& layout) {
    Engine::SceneObject& object = scene.CreateObject("LockerCanvas");
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    // A canvas of its own lets the cover be sorted apart from the board. It has to sort above
    // whatever it is meant to block.
    canvas.SetSortOrder(SceneValues::LOCKER_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);
    Engine::SceneObject& cover = UiFactory::Stretched(scene, object, "Locker");
    // Invisible, but it catches every press while input is locked.
    UiFactory::AddImage(cover, Engine::Color::Clear(), true);
    layout.LockerCanvas = &canvas;
    // Input starts unlocked. Activating this object is enough to block presses, and deactivating
    // it lets them through again.
    object.SetActive(false);
}

} // namespace Content
