#pragma once

// A small board for the view and manager tests: a canvas with the play zone (draw pile and four
// foundations on top, seven columns beneath), the moving-cards layer, a locker canvas, the card-view
// template and its pool, a tiny skin, the card size getter and the game manager, on a fixed frame
// step with an in-memory preference store and a fixed tick count (so that deals repeat).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/RulesTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Rect.h"
#include "engine/ui/Canvas.h"
#include "manager/GameManager.h"
#include "manager/ObjectPoolManager.h"
#include "manager/SkinManager.h"
#include "platform/Log.h"
#include "pool/ObjectPool.h"
#include "ui/BackRouter.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardSizeGetter.h"
#include "view/CardTravelAnimation.h"
#include "view/CardView.h"
#include "view/DrawCardStackView.h"

namespace ViewTest {

using Quorvel::Controller::Card;
using Quorvel::Controller::Game;
using Quorvel::Manager::GameManager;
using Quorvel::View::AceCardStackView;
using Quorvel::View::BotCardStackView;
using Quorvel::View::CardView;
using Quorvel::View::DrawCardStackView;

struct BoardOptions {
    bool WithDraggedCardRect = true;
    int ScreenWidth = 1080;
    int ScreenHeight = 1920;
    // The safe area the screen reports, in pixels; the whole screen when unset.
    std::optional<Engine::Rect> SafeArea = std::nullopt;
    // Tick count of the clock: the seed of the first deal.
    std::int32_t Ticks = 424242;
    // Store to use (a fresh one when null), so that a second board can start on the first one's.
    std::shared_ptr<RulesTest::RecordingStore> Store = nullptr;
};

class TestBoard {
public:
    static constexpr double STEP = 1.0 / 60.0;
    static constexpr float MARGIN = 10.0f;

    explicit TestBoard(BoardOptions options = {});
    ~TestBoard();
    TestBoard(const TestBoard&) = delete;
    TestBoard& operator=(const TestBoard&) = delete;

    // Declared first: the services must outlive the scene.
    std::shared_ptr<RulesTest::RecordingStore> Store = nullptr;
    Platform::LogCapture Log;
    Engine::Scene Scene;

    GameManager* Manager = nullptr;
    // On the manager's object, as in the scene: the escape key.
    Quorvel::UI::BackRouter* Back = nullptr;
    Quorvel::Manager::SkinManager* Skins = nullptr;
    Quorvel::View::CardSizeGetter* Sizes = nullptr;
    ObjectPool* CardPool = nullptr;
    std::vector<BotCardStackView*> Columns;
    std::vector<AceCardStackView*> Foundations;
    DrawCardStackView* Pile = nullptr;
    Engine::SceneObject* GameCanvasObject = nullptr;
    Engine::SceneObject* LockerObject = nullptr;
    Engine::SceneObject* PlayZoneObject = nullptr;
    Engine::SceneObject* StockButtonObject = nullptr;
    std::shared_ptr<const Quorvel::Data::CardData> Skin;
    // Card views the template has built (foundation views not counted).
    int CardViewsBuilt = 0;

    void Frames(int count);
    // Runs the start-up routine to its end and lays the board out.
    void StartUp();
    Game& TheGame() const { return *Manager->Game(); }

    // Lays out a board by hand: `setup` arranges the columns and foundations of the current game
    // (RulesTest::Lay); the draw pile's stock gets `pile` (shorthand names, drawn first) followed by
    // every card not placed, and `drawn` cards are drawn. Then the views are redrawn and laid out.
    void Arrange(const std::function<void(Game&)>& setup, const std::string& pile = "", int drawn = 0);

    // --- pointer input through the event system, a frame after each step
    void Tap(Engine::Vector2 screen);
    void Drag(Engine::Vector2 from, Engine::Vector2 to);
    // The same in steps: press, moves (the first past the drag threshold starts the drag), release.
    void Press(Engine::Vector2 screen);
    void MoveTo(Engine::Vector2 screen);
    void Release(Engine::Vector2 screen);
    void PressKey(Engine::Key key);
    // A point on the visible top strip of the card view, in screen pixels.
    static Engine::Vector2 GrabPoint(CardView& view);
    static Engine::Vector2 CenterOf(Engine::RectTransform& rect);

    // The column view showing game column `position` (1-7) and its card views.
    BotCardStackView& Column(int position) const {
        return *Columns.at(static_cast<std::size_t>(position - 1));
    }
    CardView& ViewOf(const std::string& card) const;
    Card* CardOf(const std::string& name) const { return RulesTest::Find(TheGame(), name); }
    // Shorthand names of the cards shown by a column's views, in view order.
    std::string ColumnViewNames(int position) const;

private:
    void Build(const BoardOptions& options);
};

} // namespace ViewTest
