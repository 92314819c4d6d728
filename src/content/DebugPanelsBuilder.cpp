/*
 * Builds the developers' canvas with its two blocks and hands back references to all that a caller
 * may want to reach. Each block is a grid of one wide text cell over two rows of two buttons,
 * placed by hand from the sizes below. A press looks the panel up again through its Instance and
 * then calls one of its methods, so the buttons hold no reference to the panels. The animation
 * stage has to exist before the right-hand panel is wired, since that panel takes its canvas,
 * display and root from it.
 */
#include "content/DebugPanelsBuilder.h"

#include <functional>

#include "content/SceneValues.h"
#include "content/UiFactory.h"
#include "content/animations/WinAnimations.h"
#include "engine/ui/RectTransform.h"

namespace Content {

namespace {

constexpr int PANEL_SORT_ORDER = 105;
constexpr int PLAYBACK_SORT_ORDER = 126;
constexpr float BLOCK_WIDTH = 172.0f;
// Room for three rows: 2 units on top, three cells of 38 and two gaps of 3 come to 122, which
// leaves 2 at the bottom. A fourth row needs a taller block.
constexpr float BLOCK_HEIGHT = 124.0f;
// Beside the bar's two buttons, in the bottom padding's band.
constexpr float BLOCK_X = SceneValues::BOARD_WIDTH * 0.5f - BLOCK_WIDTH * 0.5f - 4.0f;
constexpr float BLOCK_Y = SceneValues::BOTTOM_PADDING + SceneValues::BAR_HEIGHT * 0.5f;
constexpr float CELL_WIDTH = 82.0f;
constexpr float CELL_HEIGHT = 38.0f;
constexpr float FONT_SIZE = 22.0f;
constexpr Engine::Color BLOCK_COLOR{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Engine::Color BUTTON_COLOR{0.30f, 0.34f, 0.40f, 0.95f};
constexpr Engine::Color TEXT_COLOR{1.0f, 0.95f, 0.70f, 1.0f};

// Anchored to the middle of the canvas's bottom edge with a centred pivot, so `x` is the distance
// from the centre line and a negated value gives the mirrored place.
Engine::SceneObject& Block(Engine::Scene& scene, Engine::SceneObject& canvas, const char* name, float x) {
    Engine::SceneObject& block = scene.CreateObject(name, &canvas);
    Engine::RectTransform& rect = block.Transform();
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({BLOCK_WIDTH, BLOCK_HEIGHT});
    rect.SetAnchoredPosition({x, BLOCK_Y});
    UiFactory::AddImage(block, BLOCK_COLOR, true);
    return block;
}

// A cell of the block's grid: row 0 on top, column 0 or 1.
Engine::SceneObject& Cell(Engine::Scene& scene, Engine::SceneObject& block, const char* name, int row,
                          int column, float width = CELL_WIDTH) {
    Engine::SceneObject& cell = scene.CreateObject(name, &block);
    Engine::RectTransform& rect = cell.Transform();
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({width, CELL_HEIGHT});
    // A cell wider than a column is centred and its column is ignored. Otherwise the centre lies
    // 43 units (82 / 2 + 2) to either side, which leaves 4 between the columns and 2 to the
    // block's rim of 86.
    const float x = width > CELL_WIDTH ? 0.0f : (column == 0 ? -1.0f : 1.0f) * (CELL_WIDTH * 0.5f + 2.0f);
    // Measured down from the block's top edge: rows 0, 1 and 2 start at -2, -43 and -84.
    rect.SetAnchoredPosition({x, -2.0f - static_cast<float>(row) * (CELL_HEIGHT + 3.0f)});
    return cell;
}

Engine::Ref<Engine::Button> Button(Engine::Scene& scene, Engine::SceneObject& block, const char* text,
                                   int row, int column, std::function<void()> action) {
    // The text doubles as the object's name, so the arrows' cells are called "<" and ">".
    Engine::SceneObject& cell = Cell(scene, block, text, row, column);
    Engine::Image& face = UiFactory::AddImage(cell, BUTTON_COLOR, true);
    auto& button = cell.AddComponent<Engine::Button>();
    button.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&face));
    UiFactory::AddLabel(scene, cell, text, FONT_SIZE, TEXT_COLOR, true);
    button.OnClick().AddListener(std::move(action));
    return &button;
}

// Through the panel's Instance: a button never reaches a panel that has gone.
template <class Panel> std::function<void()> Call(void (Panel::*operation)()) {
    // Captures the member pointer alone and asks for the instance at the time of the press;
    // without one the press does nothing.
    return [operation] {
        if (Panel* panel = Panel::Instance()) {
            (panel->*operation)();
        }
    };
}

} // namespace

DebugPanelsBuilder::Panels
DebugPanelsBuilder::Build(Engine::Scene& scene, const Engine::Ref<Quorvel::Manager::GameManager>& manager) {
    Panels panels;
    Engine::SceneObject& canvasObject = scene.CreateObject("DebugCanvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(PANEL_SORT_ORDER);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);

    Engine::SceneObject& game = Block(scene, canvasObject, "GamePanel", -BLOCK_X);
    // This panel sits on the canvas object itself, unlike the animation panel, which sits on its
    // own block.
    auto& gamePanel = canvasObject.AddComponent<DebugCanvas>();
    gamePanel.Manager = manager;
    // 172 - 4 = 168 is wider than a column, so the cell spans both, 2 units from each side.
    Engine::SceneObject& status = Cell(scene, game, "GameStatus", 0, 0, BLOCK_WIDTH - 4.0f);
    gamePanel.GameStatus = &UiFactory::AddLabel(scene, status, "", FONT_SIZE, TEXT_COLOR, false);
    panels.Log = Button(scene, game, "Log", 1, 0, Call(&DebugCanvas::ShowGameLog));
    panels.NewGame = Button(scene, game, "New", 1, 1, Call(&DebugCanvas::StartNewGame));
    panels.Win = Button(scene, game, "Win", 2, 0, Call(&DebugCanvas::FakeNewGame));
    panels.Reset = Button(scene, game, "Reset", 2, 1, Call(&DebugCanvas::ClearPlayerProfile));
    panels.Game = &gamePanel;

    // Gets a canvas of its own with a higher sort order than the panels' (126 against 105).
    panels.Stage = AnimationStageBuilder::Build(scene, "DebugAnimationCanvas", PLAYBACK_SORT_ORDER);
    Engine::SceneObject& animations = Block(scene, canvasObject, "AnimationPanel", BLOCK_X);
    auto& animationPanel = animations.AddComponent<DebugAnimationCanvas>();
    animationPanel.AnimationTemplates = WinAnimations::Templates();
    animationPanel.AnimationCanvas = panels.Stage.Canvas;
    animationPanel.Card3DDisplay = Engine::Ref<Engine::Graphic>(panels.Stage.Display.Get());
    animationPanel.Animation3DRoot = panels.Stage.Animation3DRoot;
    Engine::SceneObject& index = Cell(scene, animations, "SelectedAnimation", 0, 0, BLOCK_WIDTH - 4.0f);
    animationPanel.SelectedAnimationText =
        &UiFactory::AddLabel(scene, index, "0", FONT_SIZE, TEXT_COLOR, true);
    panels.Previous = Button(scene, animations, "<", 1, 0, Call(&DebugAnimationCanvas::SelectCountDown));
    panels.Next = Button(scene, animations, ">", 1, 1, Call(&DebugAnimationCanvas::SelectCountUp));
    panels.Play = Button(scene, animations, "Play", 2, 0, Call(&DebugAnimationCanvas::PlaySelected));
    panels.Stop = Button(scene, animations, "Stop", 2, 1, Call(&DebugAnimationCanvas::StopSelected));
    panels.Animations = &animationPanel;
    return panels;
}

} // namespace Content
