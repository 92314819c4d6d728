// Playing on the board scene with real pointer events: taps, flights, drags, the stock, undo,
// and the lock that keeps input out while cards are in the air.

#include "game/scene/SceneTestSupport.h"

#include <SDL.h>

#include "engine/ui/Canvas.h"
#include "model/GameModelJson.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardTravelAnimation.h"
#include "view/DrawCardStackView.h"
#include "view/StockReturnFlight.h"

namespace SceneTest {
namespace {

// False covers a missing canvas as well as one that is switched off, so a check that the locker is
// hidden proves something only next to one that saw it shown, as in the first test below.
bool LockerShown(const Content::BoardScene::Parts& parts) {
    const Engine::Canvas* locker = parts.Layout.LockerCanvas.Get();
    return locker != nullptr && locker->IsActiveAndEnabled();
}

class PlayTest : public SceneFixture {};

// The tap only starts the flight. The model, the move list and the save change when the card
// lands, so the test looks once in mid-air and once after the landing.
TEST_F(PlayTest, TapFliesACardToItsFoundationAndPerformsTheMoveOnLanding) {
    // The text lists the seven columns, then the foundations, then the drawn fan. A # marks a
    // face-down card: "#5C AH" becomes "5C" once the ace has left and the five is turned up. The
    // board has to be saved before BuildScene, which starts the game from it.
    SaveBoard({{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""});
    BuildScene();
    // Counted after the scene is up, so that only saves caused by the move make a difference.
    const std::size_t saves = SaveCount();
    CardView* ace = ViewOf("AH");
    ASSERT_NE(ace, nullptr);
    // Both ends of the flight are measured before the tap, while the ace still lies in its column.
    const Engine::Vector2 start = Centre(ace->CardRect());
    const Engine::Vector2 target = Centre(parts.Views.Foundations[0]->RT());

    Tap("AH");
    ASSERT_NE(ace->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
    EXPECT_TRUE(Manager().IsLocked());
    EXPECT_TRUE(LockerShown(parts));
    // Twelve frames are fewer than the flight needs. A larger number could reach the landing and
    // defeat the mid-air checks that follow.
    Frames(12);
    // In the air: on its way, nothing performed, nothing saved.
    const Engine::Vector2 middle = Centre(ace->CardRect());
    EXPECT_GT(Engine::Vector2::Distance(middle, start), 10.0f);
    EXPECT_GT(Engine::Vector2::Distance(middle, target), 10.0f);
    EXPECT_EQ(FoundationText(0), "");
    EXPECT_EQ(SaveCount(), saves);

    Frames(FLIGHT_FRAMES);
    EXPECT_EQ(FoundationText(0), "AH");
    EXPECT_EQ(ColumnText(1), "5C");
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    EXPECT_EQ(SaveCount(), saves + 1);
    // The stored text is read back as well as counted: one move inside it shows that the save was
    // written after the move was recorded, not before.
    std::optional<std::string> saved = store->SavedValue(Game::PLAYER_PREF_SAVE_JSON);
    ASSERT_TRUE(saved.has_value());
    std::optional<Quorvel::Model::GameModel> model = Quorvel::Model::GameModelJson::Read(*saved);
    ASSERT_TRUE(model.has_value());
    EXPECT_EQ(model->PlayerMoves.size(), 1u);
    EXPECT_FALSE(Manager().IsLocked());
    EXPECT_FALSE(LockerShown(parts));
    // The foundation shows the ace where the flight ended.
    CardView* shown = ViewOf("AH");
    ASSERT_NE(shown, nullptr);
    EXPECT_LT(Engine::Vector2::Distance(Centre(shown->CardRect()), target), 1.0f);
}

// The nine of hearts has one place to go, the black ten in column 2, so the target is certain. The
// eight of spades must come along because it lies on the nine.
TEST_F(PlayTest, TapOnACardInAFaceUpRunMovesTheRunInOrder) {
    SaveBoard({{"#2C 9H 8S", "10C", "KD", "QS", "JD", "#3D 6H", "#4D 5S"}, {}, ""});
    BuildScene();
    CardView* nine = ViewOf("9H");
    CardView* eight = ViewOf("8S");
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(eight, nullptr);

    Tap("9H");
    Frames(5);
    // The card lying on it travels along, hanging from it.
    ASSERT_EQ(nine->DraggedCards().size(), 1u);
    EXPECT_EQ(nine->DraggedCards()[0].Get(), eight);
    EXPECT_TRUE(eight->Object().IsChildOf(nine->Object()));

    Frames(FLIGHT_FRAMES);
    // ColumnText counts columns from 1 while parts.Views.Columns counts from 0, so ColumnText(2)
    // belongs to Columns[1].
    EXPECT_EQ(ColumnText(2), "10C 9H 8S");
    EXPECT_EQ(ColumnText(1), "2C");
    EXPECT_FALSE(Manager().IsLocked());
    // The views are looked up again by card, so the checks hold whichever view shows the card
    // after the landing.
    CardView* landedNine = ViewOf("9H");
    CardView* landedEight = ViewOf("8S");
    ASSERT_NE(landedNine, nullptr);
    ASSERT_NE(landedEight, nullptr);
    // No card may still hang from the nine after the landing, or a later drag of it would start
    // with a stale run.
    EXPECT_TRUE(landedNine->DraggedCards().empty());
    // Drawn one below the other in the new column.
    EXPECT_GT(Centre(landedNine->CardRect()).Y, Centre(landedEight->CardRect()).Y);
}

// A drop performs the move without a flight, so the model is checked straight after Drag, with no
// wait for FLIGHT_FRAMES. The red seven fits the black eight in column 4, and the four it uncovers
// turns face up: "#4D 7D 6C" leaves "4D".
TEST_F(PlayTest, DraggingARunOntoAnAcceptingColumnMovesItAtOnce) {
    SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "JS"}, {}, ""});
    BuildScene();
    const std::size_t saves = SaveCount();

    Drag(GrabPoint(*ViewOf("7D")), Centre(parts.Views.Columns[3]->RT()));
    EXPECT_EQ(ColumnText(4), "8S 7D 6C");
    EXPECT_EQ(ColumnText(3), "4D");
    EXPECT_EQ(SaveCount(), saves + 1);
    EXPECT_FALSE(Manager().IsLocked());
    // The model is already right at this point; the frames let the views settle before their
    // parents are checked.
    Frames(2);
    CardView* seven = ViewOf("7D");
    CardView* six = ViewOf("6C");
    ASSERT_NE(seven, nullptr);
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(seven->CurrentCardStackView(), parts.Views.Columns[3].Get());
    EXPECT_TRUE(seven->Object().IsChildOf(parts.Views.Columns[3]->Object()));
    EXPECT_TRUE(six->Object().IsChildOf(parts.Views.Columns[3]->Object()));
}

TEST_F(PlayTest, AnIllegalDropPutsTheCardsBackWhereTheyWere) {
    struct Case {
        const char* Where;
        int Column; // 0-based target column, or -1 for the first foundation, -2 for the felt
    };
    const Case cases[] = {{"a column that refuses the run", 4}, {"a foundation", -1}, {"the empty felt", -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "JS"}, {}, ""});
        BuildScene();
        const std::string before = Describe(CurrentGame());
        const Engine::Vector2 seven = Centre(ViewOf("7D")->CardRect());
        const Engine::Vector2 six = Centre(ViewOf("6C")->CardRect());
        Engine::Vector2 to;
        if (c.Column >= 0) {
            to = Centre(parts.Views.Columns[static_cast<std::size_t>(c.Column)]->RT());
        } else if (c.Column == -1) {
            to = Centre(parts.Views.Foundations[0]->RT());
        } else {
            to = Centre(parts.Layout.NewGame.Button->Transform()) + Engine::Vector2{0.0f, 120.0f};
        }

        Drag(GrabPoint(*ViewOf("7D")), to);
        Frames(2);
        EXPECT_GT(Engine::Vector2::Distance(Centre(ViewOf("7D")->CardRect()), seven), 0.5f) << "it slides";
        Frames(10);
        EXPECT_EQ(Describe(CurrentGame()), before);
        ASSERT_NE(ViewOf("7D"), nullptr);
        EXPECT_LT(Engine::Vector2::Distance(Centre(ViewOf("7D")->CardRect()), seven), 0.5f);
        EXPECT_LT(Engine::Vector2::Distance(Centre(ViewOf("6C")->CardRect()), six), 0.5f);
        EXPECT_TRUE(ViewOf("7D")->Object().IsChildOf(parts.Views.Columns[2]->Object()));
        EXPECT_FALSE(Manager().IsLocked());
    }
}

TEST_F(PlayTest, InputWaitsWhileAFlightIsInTheAir) {
    SaveBoard({{"#5C AH", "AS", "QH", "JC", "10D", "9S", "8H"}, {}, ""});
    BuildScene();
    // Both points are taken before the flight starts, so the later input hits the same places
    // whatever is moving.
    const Engine::Vector2 spade = GrabPoint(*ViewOf("AS"));
    const Engine::Vector2 stock = Centre(parts.Layout.Pile.DrawCard->Transform());

    Tap("AH");
    Frames(1);
    // All of it within the quarter second the flight takes.
    Tap(spade);
    Drag(spade, Centre(parts.Views.Foundations[1]->RT()), 2);
    Tap(stock);
    PressKey(Engine::Key::Escape);
    // Guards the test itself: if the ace had landed before the last input was sent, that input
    // would have been accepted rightly and the checks below would mean nothing.
    ASSERT_NE(ViewOf("AH")->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
    Frames(FLIGHT_FRAMES);

    EXPECT_EQ(FoundationText(0), "AH");
    EXPECT_EQ(FoundationText(1), "");
    EXPECT_EQ(ColumnText(2), "AS");
    EXPECT_TRUE(CurrentGame().DrawStack()->DrawnCards().empty());
    // A single move rules out several leaks at once: a draw would have added one, and Escape
    // acting as undo would have taken the ace's move away.
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    EXPECT_FALSE(Manager().IsLocked());
    // Once it has landed, the next tap plays.
    Tap(spade);
    Frames(FLIGHT_FRAMES);
    // Foundations are not tied to a suit here: the first ace played took foundation 0, so the
    // second goes to 1.
    EXPECT_EQ(FoundationText(1), "AS");
}

TEST_F(PlayTest, TappingTheStockDrawsOneCardOntoTheFan) {
    SaveBoard({{"KC", "QD", "JC", "10D", "9C", "8D", "7C"}, {}, ""});
    BuildScene();
    const Engine::Vector2 stock = Centre(parts.Layout.Pile.DrawCard->Transform());
    const auto& fan = parts.Views.DrawPile->DrawnCards;
    ASSERT_EQ(fan.size(), 3u);

    Tap(stock);
    // Held by reference, so the checks after the later taps see the list as it is then, not as it
    // was after the first draw.
    const auto& drawn = CurrentGame().DrawStack()->DrawnCards();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    Frames(1);
    // The game's one draw stays in effect: nothing to undo yet.
    EXPECT_FALSE(parts.Layout.Undo.Button->Interactable());
    EXPECT_TRUE(fan[0]->Object().ActiveSelf());
    EXPECT_EQ(fan[0]->Card(), drawn[0]);
    EXPECT_FALSE(fan[1]->Object().ActiveSelf());

    Tap(stock);
    Tap(stock);
    Tap(stock);
    // Four drawn: the oldest lies under the fan.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(CurrentGame().DrawStack()->CardsPlayed().size(), 1u);
    // The newest three, newest on the right and on top, the only one that plays.
    for (std::size_t i = 0; i < 3; ++i) {
        // The model lists the newest card first, the fan shows the oldest first, hence 2 - i: view
        // 0 shows drawn[2], the oldest of the three, and view 2 shows drawn[0], the newest.
        EXPECT_TRUE(fan[i]->Object().ActiveSelf());
        EXPECT_EQ(fan[i]->Card(), drawn[2 - i]);
        EXPECT_EQ(fan[i]->Draggable(), i == 2);
    }
    EXPECT_LT(Centre(fan[0]->CardRect()).X, Centre(fan[2]->CardRect()).X);
}

// Four foundations of twelve cards and two Kings in the columns make 50, which leaves the two
// black Kings for the stock. Two taps empty it and the third starts it over.
TEST_F(PlayTest, AnEmptyStockShowsItsOwnPictureAndATapDealsTheFanAgain) {
    // Every card but two Kings on the foundations or in the columns: the stock holds two cards.
    SaveBoard({{"KH", "KD", "", "", "", "", ""},
               {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS",
                "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH", "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD"},
               ""});
    BuildScene();
    const auto& pile = parts.Layout.Pile;
    // Measured once, while the stock still has cards. The third tap reuses the point, so it works
    // only if the empty picture lies in the same place.
    const Engine::Vector2 stock = Centre(pile.DrawCard->Transform());
    EXPECT_TRUE(pile.DrawCard->Object().ActiveSelf());
    EXPECT_FALSE(pile.DrawCardEmpty->Object().ActiveSelf());

    Tap(stock);
    Tap(stock);
    EXPECT_TRUE(CurrentGame().DrawStack()->CardsToBePlayed().empty());
    EXPECT_FALSE(pile.DrawCard->Object().ActiveSelf());
    EXPECT_TRUE(pile.DrawCardEmpty->Object().ActiveSelf());
    EXPECT_EQ(pile.DrawCardEmpty->GetPicture(), parts.Skin->EmptyStock());

    Tap(stock); // the empty stock's own picture takes the tap: the pile is turned over, one drawn
    EXPECT_EQ(CurrentGame().DrawStack()->CardsToBePlayed().size(), 1u);
    EXPECT_EQ(CurrentGame().DrawStack()->DrawnCards().size(), 1u);
    EXPECT_TRUE(pile.DrawCard->Object().ActiveSelf());
}

TEST_F(PlayTest, EscapeAndTheUndoButtonTakeBackTheLastMove) {
    SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "JS"}, {}, ""});
    BuildScene();
    const Engine::Button& undo = *parts.Layout.Undo.Button;
    const std::string start = Describe(CurrentGame());
    Frames(1);
    EXPECT_FALSE(undo.Interactable()); // nothing to take back yet
    Drag(GrabPoint(*ViewOf("7D")), Centre(parts.Views.Columns[3]->RT()));
    Frames(1);
    EXPECT_TRUE(undo.Interactable());
    Tap("JS");
    Frames(FLIGHT_FRAMES);
    ASSERT_EQ(ColumnText(2), "QD JS");
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 2u);

    PressKey(Engine::Key::Escape);
    EXPECT_EQ(ColumnText(2), "QD");
    EXPECT_EQ(ColumnText(7), "JS");
    EXPECT_EQ(ColumnText(4), "8S 7D 6C");

    Tap(Centre(parts.Layout.Undo.Button->Transform()));
    EXPECT_EQ(Describe(CurrentGame()), start);
    Frames(2);
    EXPECT_FALSE(undo.Interactable());
    ASSERT_NE(ViewOf("7D"), nullptr);
    // The run flies back as it flew forward, without holding input up.
    EXPECT_NE(ViewOf("7D")->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
    EXPECT_FALSE(ViewOf("7D")->Object().IsChildOf(parts.Views.Columns[2]->Object()));
    EXPECT_FALSE(Manager().IsLocked());
    Frames(FLIGHT_FRAMES);
    EXPECT_TRUE(ViewOf("7D")->Object().IsChildOf(parts.Views.Columns[2]->Object()));
    EXPECT_TRUE(ViewOf("6C")->Object().IsChildOf(parts.Views.Columns[2]->Object()));
    EXPECT_EQ(ColumnText(3), "#4D 7D 6C");
}

// A card whose home is the fan or a foundation goes back there as a column's card does: an undo
// flies it from where the move put it, a refused drop slides it from where it was let go. Either way
// it lands on its home's spot, under its home.
TEST_F(PlayTest, CardsGoingBackToTheFanOrAFoundationFlyThere) {
    struct Case {
        const char* Name;
        const char* Card;
        int Target;   // column the card is dragged onto
        bool Refused; // the drop is refused (else it is taken and undone)
    };
    const Case cases[] = {
        {"the fan's card, undone", "10H", 7, false},
        {"the fan's card, refused", "10H", 1, true},
        {"a foundation's card, undone", "7H", 4, false},
        {"a foundation's card, refused", "7H", 1, true},
    };
    for (const Case& c : cases) {
        SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 9C", "JS"},
                   {"AH 2H 3H 4H 5H 6H 7H", "", "", ""},
                   "10H"});
        BuildScene();
        CardView* view = ViewOf(c.Card);
        ASSERT_NE(view, nullptr) << c.Name;
        Engine::RectTransform* home = view->CardRect().Parent();
        const Engine::Vector2 start = Centre(view->CardRect());
        Drag(GrabPoint(*view), Centre(parts.Views.Columns[static_cast<std::size_t>(c.Target - 1)]->RT()));
        Frames(1);
        if (!c.Refused) {
            ASSERT_EQ(CurrentGame().PlayerMoves().size(), 1u) << c.Name;
            Manager().UndoMove();
            Frames(1);
            EXPECT_FALSE(Manager().IsLocked()) << c.Name;
        }
        EXPECT_TRUE(CurrentGame().PlayerMoves().empty()) << c.Name;
        view = ViewOf(c.Card);
        ASSERT_NE(view, nullptr) << c.Name;
        EXPECT_NE(view->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr) << c.Name;
        EXPECT_GT(Engine::Vector2::Distance(Centre(view->CardRect()), start), 1.0f) << c.Name;
        Frames(FLIGHT_FRAMES);
        EXPECT_EQ(view->CardRect().Parent(), home) << c.Name;
        EXPECT_LT(Engine::Vector2::Distance(Centre(view->CardRect()), start), 1.0f) << c.Name;
        EXPECT_FALSE(Manager().IsLocked()) << c.Name;
    }
}

// The stock shows no card of its own: a card an undo puts back there glides to it as a picture of
// its back, and the cards the undo of a turn-over takes back out of it fly from it to the fan.
TEST_F(PlayTest, CardsAnUndoPutsIntoOrTakesOutOfTheStockFlyBetweenItAndTheFan) {
    SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "JS"}, {}, ""});
    BuildScene();
    Engine::RectTransform& layer = *Manager().DraggedCardRect;
    auto gliding = [&layer] {
        std::vector<Quorvel::View::StockReturnFlight*> found;
        for (std::size_t i = 0; i < layer.ChildCount(); ++i) {
            if (auto* glide = layer.GetChild(i).GetComponent<Quorvel::View::StockReturnFlight>()) {
                found.push_back(glide);
            }
        }
        return found;
    };
    const Engine::Vector2 stock = Centre(parts.Layout.Pile.DrawCard->Transform());
    // Two draws: a game's only draw is not undone.
    Tap(stock);
    Frames(2);
    Tap(stock);
    Frames(FLIGHT_FRAMES);
    ASSERT_EQ(CurrentGame().DrawStack()->DrawnCards().size(), 2u);
    const Engine::Vector2 drawnAt = Centre(
        parts.Views.DrawPile->GetCardView(CurrentGame().DrawStack()->DrawnCards().front())->CardRect());

    Manager().UndoMove();
    ASSERT_EQ(CurrentGame().DrawStack()->DrawnCards().size(), 1u);
    ASSERT_EQ(gliding().size(), 1u);
    Engine::RectTransform& glide = gliding().front()->Transform();
    EXPECT_LT(Engine::Vector2::Distance(Centre(glide), drawnAt), 1.0f);
    EXPECT_FALSE(Manager().IsLocked());
    Frames(FLIGHT_FRAMES);
    EXPECT_TRUE(gliding().empty());

    // Every card drawn, the empty stock turned over with one drawn: its undo takes the others back
    // out of the stock, and the cards the fan shows then fly from it.
    for (int i = 0; i < 60 && !CurrentGame().DrawStack()->CardsToBePlayed().empty(); ++i) {
        Tap(stock);
        Frames(2);
    }
    ASSERT_TRUE(CurrentGame().DrawStack()->CardsToBePlayed().empty());
    Tap(stock);
    Frames(FLIGHT_FRAMES);
    ASSERT_EQ(CurrentGame().DrawStack()->DrawnCards().size(), 1u);
    Manager().UndoMove();
    ASSERT_GE(CurrentGame().DrawStack()->DrawnCards().size(), 3u);
    int shown = 0;
    int flying = 0;
    for (const auto& ref : parts.Views.DrawPile->DrawnCards) {
        if (ref->Object().ActiveSelf()) {
            ++shown;
            flying += ref->Object().GetComponent<Quorvel::View::CardTravelAnimation>() != nullptr ? 1 : 0;
        }
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(flying, shown);
    Frames(FLIGHT_FRAMES);
    EXPECT_EQ(parts.Views.DrawPile->DrawnCards.back()->CardRect().Parent(),
              parts.Views.DrawPile->DrawnCardRT.Get());
}

TEST_F(PlayTest, NewGameDealsAFreshBoardAndStoresItInPlaceOfTheSavedGame) {
    SaveBoard({{"KC", "QD", "#4D 7D 6C", "8S", "KH", "#3S 2H", "JS"}, {}, ""});
    BuildScene();
    Drag(GrabPoint(*ViewOf("7D")), Centre(parts.Views.Columns[3]->RT()));
    ASSERT_TRUE(store->HasKey(Game::PLAYER_PREF_SAVE_JSON));

    Tap(Centre(parts.Layout.NewGame.Button->Transform()));
    // A game in play: the player is asked first.
    ASSERT_TRUE(parts.Managers.NewGameConfirm->IsShown());
    Tap(Centre(parts.Managers.NewGameConfirm->GoAheadButton->Transform()));
    Frames(2);
    // The new deal is stored at once, without moves.
    auto stored = Quorvel::Model::GameModelJson::Read(store->GetString(Game::PLAYER_PREF_SAVE_JSON, ""));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->PlayerMoves.empty());
    EXPECT_TRUE(CurrentGame().PlayerMoves().empty());
    for (int column = 1; column <= 7; ++column) {
        const auto& cards = RulesTest::Column(CurrentGame(), column).Cards();
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(column));
        EXPECT_EQ(parts.Views.Columns[static_cast<std::size_t>(column - 1)]->CardViewsList().size(),
                  cards.size());
    }
    EXPECT_EQ(CurrentGame().DrawStack()->CardsToBePlayed().size(), 24u);
}

// The window loses the focus while a card is held over a column that takes it: the card goes back
// home with no move made, and the next tap plays it as a tap.
TEST_F(PlayTest, ACardHeldWhenTheFocusIsLostGoesBackAndTheNextTapPlaysIt) {
    SaveBoard({{"KC", "QD", "#4D 7D", "8S", "KH", "#3S 2H", "#9D QS"}, {}, ""});
    BuildScene();
    CardView* seven = ViewOf("7D");
    ASSERT_NE(seven, nullptr);
    const Engine::Vector2 home = Centre(seven->CardRect());
    const Engine::Vector2 from = GrabPoint(*seven);
    const Engine::Vector2 over = Centre(parts.Views.Columns[3]->RT());
    scene->GetInput().PushPointerDown(from);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
        scene->GetInput().PushPointerMove(Engine::Vector2::Lerp(from, over, i / 6.0f));
        Frames(1);
    }
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    scene->GetInput().Translate(focusLost);
    Frames(2 + 10); // the card slides home
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 0u);
    EXPECT_EQ(ColumnText(3), "#4D 7D");
    EXPECT_EQ(ViewOf("7D")->CurrentCardStackView(), parts.Views.Columns[2].Get());
    EXPECT_LT(Engine::Vector2::Distance(Centre(ViewOf("7D")->CardRect()), home), 1.0f);

    Tap("7D");
    Frames(FLIGHT_FRAMES);
    EXPECT_EQ(ColumnText(4), "8S 7D");
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
}

} // namespace
} // namespace SceneTest
