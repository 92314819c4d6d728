#pragma once

// The board scene on the headless path: a fixed frame step, a small window, a preference store in
// memory, real pointer events through the engine's input, and boards laid out by hand.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/BoardScene.h"
#include "controller/Game.h"
#include "controller/RulesTestSupport.h"
#include "engine/core/Scene.h"
#include "manager/GameManager.h"
#include "model/GameModelJson.h"
#include "platform/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Services.h"
#include "view/CardView.h"

namespace SceneTest {

using Quorvel::Controller::Card;
using Quorvel::Controller::Game;
using Quorvel::Manager::GameManager;
using Quorvel::View::CardView;

// A board by hand. Cards are shorthand ("AH", "10S", "#7C" face down), deepest first; the draw
// pile's fan is newest first; every other card lies face down in the stock.
struct Board {
    std::array<std::string, 7> Columns;
    std::array<std::string, 4> Foundations;
    std::string Drawn;
};

// Fifty-one cards home; a tap on the King of Diamonds wins.
extern const Board ONE_TO_GO;

// The saved-game text of that board, as the game manager restores it at start.
std::string SavedGameText(const Board& board);

// The text form of the board as the rules see it, for comparing two scenes.
std::string Describe(const Game& game);

class SceneFixture : public ::testing::Test {
protected:
    static constexpr double STEP = 1.0 / 60.0;
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;
    // Frames the default flight takes, with some to spare.
    static constexpr int FLIGHT_FRAMES = 40;

    SceneFixture();
    ~SceneFixture() override;

    // Stores the board as the saved game; the next scene restores it.
    void SaveBoard(const Board& board);
    // A fresh scene on the fixture's store, run until the game manager's start-up has ended;
    // `eachFrame` is called after every frame of it.
    void BuildScene(const Content::BoardSceneOptions& options = {},
                    const std::function<void()>& eachFrame = {});
    void DropScene();

    void Frames(int count);
    GameManager& Manager() const;
    Game& CurrentGame() const;
    Card* FindCard(const std::string& name) const;
    // The view that shows the card in a column, the fan or a foundation; nullptr when none does.
    CardView* ViewOf(const std::string& name) const;

    // A point of the card that no other card covers, in screen pixels.
    Engine::Vector2 GrabPoint(const CardView& view) const;
    // The middle of a rectangle on screen.
    static Engine::Vector2 Centre(const Engine::RectTransform& rect);

    // Press and release (one frame each) at a screen point.
    void Tap(Engine::Vector2 at);
    void Tap(const std::string& card) { Tap(GrabPoint(*ViewOf(card))); }
    // Press, move in steps to `to`, release; one frame for each step.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int steps = 6);
    void PressKey(Engine::Key key);

    std::string ColumnText(int column) const; // 1-based, as the rules tests count
    std::string FoundationText(int foundation) const;
    std::size_t SaveCount() const { return static_cast<std::size_t>(store->SaveCount()); }

    // Runs one frame, then AfterEachFrame (a test that draws every frame sets it).
    void Step();
    std::function<void()> AfterEachFrame;

    std::shared_ptr<Platform::MemoryPreferenceStore> store;
    // The hint's background solve in slices between frames: its verdict (and a lost board's
    // notice, which takes the input lock) comes at the same frame in every run, however loaded
    // the machine. Read by BuildScene.
    bool solveInSlices = true;
    Platform::LogCapture log;
    std::unique_ptr<Engine::Scene> scene;
    Content::BoardScene::Parts parts;
};

} // namespace SceneTest
