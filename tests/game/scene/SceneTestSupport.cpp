/*
 * Puts a board on an in-memory store, builds the scene that restores it and plays on it frame by
 * frame. A board given as card names becomes the text of a saved game, which has to be stored
 * before the scene is built. Gestures are pushed into the scene's input and each is followed by a
 * frame, so their effect can be read right after the call. Results come back as card names from
 * the rules' game or as views from the scene's parts. The store belongs to the fixture and
 * outlives a dropped scene, so a second scene continues the same game.
 */
#include "game/scene/SceneTestSupport.h"

#include <algorithm>

#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "manager/HintManager.h"
#include "platform/SystemClock.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/DrawCardStackView.h"

namespace SceneTest {

using Quorvel::Model::CardModel;
using Quorvel::Model::CardStackType;
using Quorvel::Model::DrawStackModel;

namespace {

// A leading # marks a card face down and is cut off here, so "#4D 7D" gives the models of 4D and
// 7D in that order.
std::vector<CardModel> Models(const std::string& cards) {
    std::vector<CardModel> models;
    for (const std::string& word : RulesTest::Split(cards)) {
        models.push_back(RulesTest::Model(word[0] == '#' ? word.substr(1) : word));
    }
    return models;
}

bool Holds(const std::vector<CardModel>& models, const CardModel& model) {
    return std::any_of(models.begin(), models.end(), [&](const CardModel& m) { return m.Equals(model); });
}

} // namespace

// The foundations hold 13 + 13 + 13 + 12 cards and the first column the last one, 52 in all, so
// the stock comes out empty.
const Board ONE_TO_GO = {{"KD", "", "", "", "", "", ""},
                         {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC",
                          "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS",
                          "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH", "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD"},
                         ""};

// Columns are numbered from 1 in the rules' helpers and foundations from 0, hence the i + 1 for
// columns only.
std::string SavedGameText(const Board& board) {
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    RulesTest::ClearBoard(game);
    for (int i = 0; i < 4; ++i) {
        RulesTest::Lay(game, RulesTest::Foundation(game, i), board.Foundations[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < 7; ++i) {
        RulesTest::Lay(game, RulesTest::Column(game, i + 1), board.Columns[static_cast<std::size_t>(i)]);
    }
    Quorvel::Model::GameModel model = game.ToModel();
    // The draw pile's lists are written straight into the record: the fan as given, the rest of
    // the deck in the stock.
    const std::vector<CardModel> drawn = Models(board.Drawn);
    std::vector<CardModel> stock;
    for (const CardModel& card : game.Deck().ToModel().CardModels) {
        // Runs after the laying, since a card without a stack is one that no column or foundation
        // took. Drawn cards have no stack either and would be in the pile twice if they were not
        // left out. Ten cards laid and none drawn leave 42 for the stock.
        if (game.Deck().GetCard(card)->CardStack() == nullptr && !Holds(drawn, card)) {
            stock.push_back(card);
        }
    }
    for (auto& stack : model.CardStacks) {
        if (stack != nullptr && stack->Type == CardStackType::DrawStack) {
            auto& pile = static_cast<DrawStackModel&>(*stack);
            pile.DrawnCards = drawn;
            pile.CardsPlayed.clear();
            pile.CardsToBePlayed = stock;
            // The pile's full list is the fan followed by the stock, the same cards as the two
            // lists above.
            pile.Cards = drawn;
            pile.Cards.insert(pile.Cards.end(), stock.begin(), stock.end());
        }
    }
    return Quorvel::Model::GameModelJson::Write(model);
}

// The move count is part of the text, so two equal descriptions mean equal cards in each stack and
// equally many moves.
std::string Describe(const Game& game) {
    std::string text;
    for (const auto& stack : game.CardStacks()) {
        text += stack->ToString() + " : " + RulesTest::Names(stack->Cards(), true) + "\n";
    }
    if (const auto* pile = game.DrawStack()) {
        text += "drawn : " + RulesTest::Names(pile->DrawnCards()) + "\n";
        text += "stock : " + RulesTest::Names(pile->CardsToBePlayed()) + "\n";
    }
    text += "moves : " + std::to_string(game.PlayerMoves().size()) + "\n";
    return text;
}

namespace {

// The system's clock, but for the tick count a new deal takes its seed from: a fixed one, whose
// deal is proved winnable, so that "New game" in a test never deals a board whose lost notice (it
// takes the input lock) would cover what the test taps next.
class FixedDealClock final : public Platform::IClock {
public:
    std::int32_t TickCount() const override { return 2; }
    std::int64_t UnixTimeSeconds() const override { return system.UnixTimeSeconds(); }
    double MonotonicSeconds() const override { return system.MonotonicSeconds(); }

private:
    Platform::SystemClock system;
};

} // namespace

SceneFixture::SceneFixture() : store(std::make_shared<Platform::MemoryPreferenceStore>()) {
    Platform::Services::SetPreferences(store);
    Platform::Services::SetClock(std::make_shared<FixedDealClock>());
}

// The scene goes first, while the services it was built with are still installed.
SceneFixture::~SceneFixture() {
    DropScene();
    Platform::Services::Reset();
}

void SceneFixture::SaveBoard(const Board& board) {
    store->SetString(Game::PLAYER_PREF_SAVE_JSON, SavedGameText(board));
    store->Save();
}

// Startup frames go to eachFrame and not through Step, so AfterEachFrame is not called for them. A
// failed assertion ends only this function; the calling test runs on.
void SceneFixture::BuildScene(const Content::BoardSceneOptions& options,
                              const std::function<void()>& eachFrame) {
    DropScene();
    scene = std::make_unique<Engine::Scene>();
    scene->Clock().SetFixedStep(STEP);
    scene->GetScreen().SetSize(WIDTH, HEIGHT);
    {
        Engine::BuildScope scope(*scene);
        parts = Content::BoardScene::Build(*scene, options);
        // Set before the first frame runs, so no hint search starts with the other setting.
        if (Quorvel::Manager::HintManager* hints = parts.Hints.Manager.Get()) {
            hints->SolveInSlices = solveInSlices;
        }
    }
    // Stops as soon as startup is done, and after 30 frames at the latest, so a stuck start fails
    // below instead of looping.
    for (int i = 0; i < 30 && !(GameManager::Instance() && GameManager::Instance()->StartupDone()); ++i) {
        scene->Frame();
        if (eachFrame) {
            eachFrame();
        }
    }
    ASSERT_NE(GameManager::Instance(), nullptr);
    ASSERT_TRUE(GameManager::Instance()->StartupDone());
    ASSERT_NE(GameManager::Instance()->Game(), nullptr);
}

void SceneFixture::DropScene() {
    // The parts refer to objects of the scene, so they are cleared before it is destroyed.
    parts = {};
    scene.reset();
}

void SceneFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Step();
    }
}

// Valid only once BuildScene has succeeded, as the instance is not checked.
GameManager& SceneFixture::Manager() const {
    return *GameManager::Instance();
}

Game& SceneFixture::CurrentGame() const {
    return *Manager().Game();
}

Card* SceneFixture::FindCard(const std::string& name) const {
    return CurrentGame().Deck().GetCard(RulesTest::Model(name));
}

void SceneFixture::Step() {
    scene->Frame();
    if (AfterEachFrame) {
        AfterEachFrame();
    }
}

CardView* SceneFixture::ViewOf(const std::string& name) const {
    const Card* card = FindCard(name);
    for (const auto& column : parts.Views.Columns) {
        if (CardView* view = column->GetCardView(card)) {
            return view;
        }
    }
    if (CardView* view = parts.Views.DrawPile->GetCardView(card)) {
        return view;
    }
    for (const auto& foundation : parts.Views.Foundations) {
        // A foundation offers one view, so only the card in it can be found. An inactive view does
        // not count, even if it still holds a card.
        CardView* view = foundation->CardView.Get();
        if (view != nullptr && view->Object().ActiveInHierarchy() && view->Card() != nullptr &&
            view->Card()->Equals(card)) {
            return view;
        }
    }
    return nullptr;
}

Engine::Vector2 SceneFixture::Centre(const Engine::RectTransform& rect) {
    Engine::Vector2 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 are opposite: (10, 20) and (50, 84) give (30, 52).
    return (corners[0] + corners[2]) * 0.5f;
}

Engine::Vector2 SceneFixture::GrabPoint(const CardView& view) const {
    // The strip at the top of the card stays in view in a column; in the fan the left edge does.
    Engine::Vector2 corners[4];
    const_cast<CardView&>(view).CardRect().GetWorldCorners(corners);
    const float scale = parts.Layout.BoardCanvas->ScaleFactor();
    const float inset = 12.0f * scale;
    // Corner 1 is the top left. At a scale of 2 the inset is 24 pixels, and the point lies 48 to
    // the right and 24 below.
    return {corners[1].X + 2.0f * inset, corners[1].Y - inset};
}

// Press and release get a frame each, so a tap takes two frames.
void SceneFixture::Tap(Engine::Vector2 at) {
    scene->GetInput().PushPointerDown(at);
    Step();
    scene->GetInput().PushPointerUp(at);
    Step();
}

// Takes steps + 2 frames. With 4 steps the pointer moves to 0.25, 0.5, 0.75 and 1 of the way, so
// it is already at the target when released.
void SceneFixture::Drag(Engine::Vector2 from, Engine::Vector2 to, int steps) {
    scene->GetInput().PushPointerDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        scene->GetInput().PushPointerMove(Engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps));
        Step();
    }
    scene->GetInput().PushPointerUp(to);
    Step();
}

void SceneFixture::PressKey(Engine::Key key) {
    scene->GetInput().PushKeyDown(key);
    Step();
}

// Counts from 1, so column 4 is the view at Columns[3]. Face-down cards keep their #, as in "#9D
// AS".
std::string SceneFixture::ColumnText(int column) const {
    return RulesTest::Names(RulesTest::Column(CurrentGame(), column).Cards(), true);
}

std::string SceneFixture::FoundationText(int foundation) const {
    return RulesTest::Names(RulesTest::Foundation(CurrentGame(), foundation).Cards());
}

} // namespace SceneTest
