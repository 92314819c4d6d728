// Playing the board scene by keyboard: every move the rules allow can be made with the keys and no
// other, Enter does what a tap does, a carried run goes home on back, and the focus never reaches
// what is covered (a menu, a question, the win popup's cover).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "controller/AceStack.h"
#include "controller/BotStack.h"
#include "controller/DrawStack.h"
#include "controller/RuleSet.h"
#include "engine/ui/Input.h"
#include "game/scene/SceneTestSupport.h"
#include "ui/KeyboardPlay.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"

namespace SceneTest {
namespace {

using Quorvel::Controller::AceStack;
using Quorvel::Controller::BotStack;
using Quorvel::Controller::CardStack;
using Quorvel::UI::KeyboardPlay;
using Target = KeyboardPlay::Target;

class KeyboardPlayTest : public SceneFixture {
protected:
    KeyboardPlay& Keys() const { return *parts.Keys; }

    void Key(Engine::Key key, unsigned modifiers = Engine::NO_MODIFIER) {
        scene->GetInput().PushKeyDown(key, modifiers);
        Step();
    }

    // Walks the focus with the arrows onto `object` (across first, then along; the other way when
    // stuck).
    bool ArrowTo(const Engine::SceneObject* object) {
        std::vector<const Engine::SceneObject*> visited;
        for (int step = 0; step < 40; ++step) {
            std::optional<Target> now = Keys().Focused();
            if (!now) {
                Key(Engine::Key::Down);
                continue;
            }
            if (now->Object.Get() == object) {
                return true;
            }
            std::optional<Engine::Vector2> goal;
            for (const Target& t : Keys().ArrowTargets()) {
                if (t.Object.Get() == object) {
                    goal = t.Centre();
                }
            }
            if (!goal) {
                return false;
            }
            const Engine::Vector2 d = *goal - now->Centre();
            // Across to the goal's column first, then along it; along it first from a control met
            // before, so that two controls side by side under the goal are not walked to and fro.
            const bool again = std::find(visited.begin(), visited.end(), now->Object.Get()) != visited.end();
            visited.push_back(now->Object.Get());
            const bool horizontalFirst = !again && std::fabs(d.X) > now->Screen.Width * 0.5f;
            const Engine::Key horizontal = d.X > 0 ? Engine::Key::Right : Engine::Key::Left;
            const Engine::Key vertical = d.Y > 0 ? Engine::Key::Up : Engine::Key::Down;
            Key(horizontalFirst ? horizontal : vertical);
            if (Keys().Focused() && Keys().Focused()->Object.Get() == now->Object.Get()) {
                Key(horizontalFirst ? vertical : horizontal);
            }
        }
        return false;
    }

    // Whether the bar, a card or a stack of the board can have the focus now.
    bool BoardOrBarReachable() {
        std::vector<const Engine::SceneObject*> covered;
        for (const auto* bar : {&parts.Layout.NewGame, &parts.Layout.Undo, &parts.Layout.Hint,
                                &parts.Layout.Collection, &parts.Layout.Sound}) {
            covered.push_back(&bar->Button->Object());
        }
        std::vector<Target> all = Keys().ArrowTargets();
        std::vector<Target> tab = Keys().TabOrder();
        all.insert(all.end(), tab.begin(), tab.end());
        return std::any_of(all.begin(), all.end(), [&](const Target& t) {
            return t.What != Target::Kind::Control ||
                   std::find(covered.begin(), covered.end(), t.Object.Get()) != covered.end();
        });
    }

    // Flights, and an undo's flight home (which holds no lock), have ended.
    void RunUntilSettled() { Frames(2 * FLIGHT_FRAMES); }

    // The board as a player sees it: columns, foundations, the fan and the moves made.
    std::string Seen() const {
        std::string text;
        for (int c = 1; c <= 7; ++c) {
            text += ColumnText(c) + " | ";
        }
        for (int f = 0; f < 4; ++f) {
            text += FoundationText(f) + " | ";
        }
        return text + RulesTest::Names(CurrentGame().DrawStack()->DrawnCards()) + " | " +
               std::to_string(CurrentGame().PlayerMoves().size());
    }
};

// Small boards with moves of every kind: column to column (single cards and runs), to a
// foundation, from the fan, from a foundation back down, a King to an empty column.
const std::vector<Board> BOARDS = {
    {{"#5C AH", "KS", "QH", "JC 10D", "#2S 10H", "9S", ""}, {"", "", "", ""}, "JD"},
    {{"#3D 2C", "QD JS", "#4S KH", "", "AC", "3H", "#9C 8D"}, {"AH 2H", "", "", ""}, "7S QC"},
};

// Every pairing of a card that can be picked up with a column or foundation: the keys make the
// move exactly when the rules allow it, and leave the board as it was otherwise.
TEST_F(KeyboardPlayTest, CarryingMakesEveryLegalMoveAndNoOther) {
    for (std::size_t b = 0; b < BOARDS.size(); ++b) {
        SaveBoard(BOARDS[b]);
        BuildScene();
        const std::string start = Seen();
        Quorvel::Controller::RuleSet& rules = *CurrentGame().RuleSet();
        int legal = 0;
        std::vector<std::string> sources;
        for (const Target& t : Keys().ArrowTargets()) {
            if (t.What == Target::Kind::Card) {
                sources.push_back(RulesTest::Name(t.Card->Card()->Model()));
            }
        }
        ASSERT_FALSE(sources.empty());
        for (const std::string& source : sources) {
            std::vector<CardStack*> destinations;
            for (AceStack* a : CurrentGame().AceStacks()) {
                destinations.push_back(a);
            }
            for (BotStack* c : CurrentGame().BotStacks()) {
                destinations.push_back(c);
            }
            for (std::size_t d = 0; d < destinations.size(); ++d) {
                CardStack* destination = destinations[d];
                Card* card = FindCard(source);
                ASSERT_NE(card, nullptr);
                CardStack* origin = card->CardStack();
                std::vector<Card*> run;
                const auto& cards = origin->Cards();
                const bool fromColumn = dynamic_cast<BotStack*>(origin) != nullptr;
                if (fromColumn) {
                    run.assign(std::find(cards.begin(), cards.end(), card), cards.end());
                } else {
                    run = {card};
                }
                bool allowed = false;
                if (auto* column = dynamic_cast<BotStack*>(destination)) {
                    allowed = column != origin && rules.ToBotStackMoveAllowed(run, column);
                } else if (auto* foundation = dynamic_cast<AceStack*>(destination)) {
                    allowed = run.size() == 1 && foundation != origin &&
                              rules.ToAceStackMoveAllowed(card, foundation);
                }
                const std::string label =
                    "board " + std::to_string(b) + ": " + source + " to stack " + std::to_string(d);
                ASSERT_TRUE(ArrowTo(&ViewOf(source)->Object())) << label;
                Key(Engine::Key::M);
                ASSERT_TRUE(Keys().Carrying()) << label;
                ASSERT_TRUE(ArrowTo(&Manager().GetCardStackView(destination)->Object())) << label;
                Key(Engine::Key::Return);
                RunUntilSettled();
                EXPECT_FALSE(Keys().Carrying()) << label;
                if (allowed) {
                    ++legal;
                    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u) << label;
                    EXPECT_EQ(card->CardStack(), destination) << label;
                    Key(Engine::Key::U);
                    RunUntilSettled();
                } else {
                    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 0u) << label;
                }
                ASSERT_EQ(Seen(), start) << label;
            }
        }
        EXPECT_GT(legal, 3) << "board " << b;
        DropScene();
    }
}

// Enter on a card does what a tap on it does (the same move, or none); S draws; Ctrl+Z and
// Backspace undo as U does.
TEST_F(KeyboardPlayTest, EnterPlaysTheFocusedCardAsATapWould) {
    const Board& board = BOARDS[1];
    SaveBoard(board);
    BuildScene();
    std::vector<std::string> sources;
    for (const Target& t : Keys().ArrowTargets()) {
        if (t.What == Target::Kind::Card) {
            sources.push_back(RulesTest::Name(t.Card->Card()->Model()));
        }
    }
    ASSERT_GT(sources.size(), 3u);
    DropScene();
    for (const std::string& source : sources) {
        SaveBoard(board);
        BuildScene();
        Tap(source);
        RunUntilSettled();
        const std::string tapped = Describe(CurrentGame());
        DropScene();
        SaveBoard(board);
        BuildScene();
        ASSERT_TRUE(ArrowTo(&ViewOf(source)->Object())) << source;
        Key(Engine::Key::Return);
        RunUntilSettled();
        EXPECT_EQ(Describe(CurrentGame()), tapped) << source;
        DropScene();
    }
    SaveBoard(board);
    BuildScene();
    const std::size_t drawn = CurrentGame().DrawStack()->DrawnCards().size();
    const std::string before = ColumnText(1);
    Key(Engine::Key::S);
    RunUntilSettled();
    EXPECT_NE(CurrentGame().DrawStack()->DrawnCards().size(), drawn);
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    for (Engine::Key key : {Engine::Key::Z, Engine::Key::Backspace}) {
        Tap("AC");
        RunUntilSettled();
        ASSERT_EQ(CurrentGame().PlayerMoves().size(), 2u);
        // A Z alone does nothing.
        Key(Engine::Key::Z);
        RunUntilSettled();
        EXPECT_EQ(CurrentGame().PlayerMoves().size(), 2u);
        Key(key, key == Engine::Key::Z ? Engine::CTRL_HELD : Engine::NO_MODIFIER);
        RunUntilSettled();
        EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u) << static_cast<int>(key);
    }
    EXPECT_EQ(ColumnText(1), before);
}

TEST_F(KeyboardPlayTest, BackPutsACarriedRunHomeWithoutAMove) {
    SaveBoard(BOARDS[0]);
    BuildScene();
    const std::string start = Describe(CurrentGame());
    const std::size_t depth = parts.Managers.Back->Depth();
    ASSERT_TRUE(ArrowTo(&ViewOf("JC")->Object()));
    Key(Engine::Key::M);
    ASSERT_TRUE(Keys().Carrying());
    EXPECT_TRUE(Manager().IsCardHeld());
    // Over a column that would take it: back still only puts it home.
    ASSERT_TRUE(ArrowTo(&parts.Views.Columns[1]->Object()));
    Key(Engine::Key::Escape);
    RunUntilSettled();
    EXPECT_FALSE(Keys().Carrying());
    EXPECT_FALSE(Manager().IsCardHeld());
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 0u);
    EXPECT_EQ(Describe(CurrentGame()), start);
    EXPECT_EQ(parts.Managers.Back->Depth(), depth);
    // A second back, with nothing carried, undoes nothing either: there is no move.
    Key(Engine::Key::Escape);
    EXPECT_EQ(Describe(CurrentGame()), start);
    // A press of the pointer hides the focus and ends a carry the same way.
    Key(Engine::Key::M);
    ASSERT_TRUE(Keys().Carrying());
    Tap(Centre(parts.Views.Columns[6]->RT()));
    RunUntilSettled();
    EXPECT_FALSE(Keys().FocusShown());
    EXPECT_FALSE(Keys().Carrying());
    EXPECT_EQ(Describe(CurrentGame()), start);
}

// Tab walks the bar in reading order; with a panel open only the panel's controls, with a question
// only its answers; the focus shows only after a key and never reaches what is covered.
TEST_F(KeyboardPlayTest, TabWalksWhatCanBeReachedAndNothingCovered) {
    SaveBoard(BOARDS[0]);
    BuildScene();
    // A greyed Undo is never reached: a move first, so that every control of the bar answers.
    Tap("AH");
    RunUntilSettled();
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    Tap(Centre(parts.Views.Columns[6]->RT()));
    EXPECT_FALSE(Keys().FocusShown());
    std::vector<const Engine::SceneObject*> bar;
    for (const auto* button : {&parts.Layout.NewGame, &parts.Layout.Undo, &parts.Layout.Hint,
                               &parts.Layout.Collection, &parts.Layout.Sound}) {
        bar.push_back(&button->Button->Object());
    }
    std::vector<const Engine::SceneObject*> walked;
    for (std::size_t i = 0; i < bar.size(); ++i) {
        Key(Engine::Key::Tab);
        ASSERT_TRUE(Keys().Focused().has_value());
        walked.push_back(Keys().Focused()->Object.Get());
    }
    std::vector<const Engine::SceneObject*> sorted = bar;
    std::sort(sorted.begin(), sorted.end(), [](const Engine::SceneObject* a, const Engine::SceneObject* b) {
        return Centre(a->Transform()).X < Centre(b->Transform()).X;
    });
    EXPECT_EQ(walked, sorted);
    // Shift+Tab walks back.
    Key(Engine::Key::Tab, Engine::SHIFT_HELD);
    EXPECT_EQ(Keys().Focused()->Object.Get(), walked[walked.size() - 2]);

    // The options panel: its controls, and nothing of the board or the bar.
    ASSERT_TRUE(ArrowTo(&parts.Layout.Sound.Button->Object()));
    Key(Engine::Key::Return);
    Frames(30);
    EXPECT_FALSE(BoardOrBarReachable());
    const std::vector<Target> panel = Keys().TabOrder();
    auto holds = [&](const Engine::SceneObject* object) {
        return std::any_of(panel.begin(), panel.end(),
                           [&](const Target& t) { return t.Object.Get() == object; });
    };
    EXPECT_TRUE(holds(&parts.Menus.SoundClose->Object()));
    EXPECT_TRUE(holds(&parts.Menus.VolumeSlider->Object()));
    EXPECT_TRUE(holds(&parts.Menus.StatisticsOpen->Object()));
    EXPECT_TRUE(holds(&parts.Menus.DealRule->Object()));
    for (const auto& toggle : parts.Menus.OptionToggles) {
        EXPECT_TRUE(holds(&toggle->Object()));
    }
    for (int i = 0; i < 12; ++i) {
        Key(Engine::Key::Tab);
        ASSERT_TRUE(Keys().Focused().has_value());
        EXPECT_TRUE(holds(Keys().Focused()->Object.Get()));
    }
    // The slider takes Left and Right.
    ASSERT_TRUE(ArrowTo(&parts.Menus.VolumeSlider->Object()));
    const float volume = parts.Menus.VolumeSlider->Value();
    Key(Engine::Key::Left);
    EXPECT_LT(parts.Menus.VolumeSlider->Value(), volume);
    Key(Engine::Key::Escape);
    Frames(30);
    EXPECT_TRUE(BoardOrBarReachable());

    // A question over the board: only its answers; Escape keeps the game, Enter goes ahead.
    Key(Engine::Key::N);
    Frames(5);
    ASSERT_TRUE(parts.Managers.NewGameConfirm->IsShown());
    EXPECT_FALSE(BoardOrBarReachable());
    EXPECT_EQ(Keys().TabOrder().size(), 2u);
    Key(Engine::Key::Escape);
    Frames(5);
    EXPECT_FALSE(parts.Managers.NewGameConfirm->IsShown());
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    Key(Engine::Key::N);
    Frames(5);
    ASSERT_TRUE(parts.Managers.NewGameConfirm->IsShown());
    // Enter with the focus still on the board below answers with the question's "go ahead".
    Key(Engine::Key::Return);
    Frames(5);
    EXPECT_FALSE(parts.Managers.NewGameConfirm->IsShown());
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 0u);
}

TEST_F(KeyboardPlayTest, TheWinPopupAnswersEnterAndBack) {
    for (Engine::Key key : {Engine::Key::Return, Engine::Key::Escape}) {
        SaveBoard(BOARDS[0]);
        BuildScene();
        const std::uint64_t generation = Manager().GameGeneration();
        Manager().FakeGameWin();
        Engine::Button* newGame = parts.Celebration.Popup.NewGame.Get();
        ASSERT_NE(newGame, nullptr);
        bool popup = false;
        for (int frame = 0; frame < 3000 && !popup; ++frame) {
            Step();
            popup = Keys().Reachable(newGame->Object(), [&] {
                Engine::Vector2 c[4];
                newGame->Transform().GetWorldCorners(c);
                return Engine::Rect{c[0].X, c[0].Y, c[2].X - c[0].X, c[2].Y - c[0].Y};
            }());
        }
        ASSERT_TRUE(popup);
        EXPECT_FALSE(BoardOrBarReachable());
        Key(key);
        Frames(30);
        EXPECT_NE(Manager().GameGeneration(), generation) << static_cast<int>(key);
        DropScene();
    }
}

} // namespace
} // namespace SceneTest
