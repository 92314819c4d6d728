#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controller/GameWinEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "manager/BoardViews.h"
#include "manager/InputLock.h"

namespace Quorvel::Controller {
class Card;
class CardStack;
class Game;
class PlayerMove;
class PlayerProfile;
class Statistics;
} // namespace Quorvel::Controller

namespace Quorvel::View {
class AceCardStackView;
class AutoWinAnimation;
class BotCardStackView;
class CardStackView;
class CardTravelAnimation;
class CardView;
class DrawCardStackView;
class GameDistributionAnimation;
} // namespace Quorvel::View

namespace Quorvel::Manager {

// The scene-wide owner of the game in progress and of the player profile. It starts the
// application frame by frame, deals and restores games, performs every action that changes the
// game (undo, draw, auto-play with a card flight, the move a flight carries) and redraws the stack
// views after each change. The input lock (InputLock) and the bookkeeping of the stack views
// (BoardViews) are classes of their own beside it; the manager's operations of the same names
// forward to them. Exists once; a second manager destroys its object at creation.
//
// Cards, stacks and moves belong to the current game. Before a game is dropped, the flights and
// drags still under way are brought to an end without their moves; a drag the manager cannot reach
// (no moving-cards layer) knows its GameGeneration and makes no move in another game.
class GameManager final : public Engine::Behaviour, public Engine::SingleInstance<GameManager> {
public:
    static constexpr int TARGET_FRAME_RATE = 60;
    static constexpr int DEFAULT_MAX_HANDICAP_LEVEL = 10;
    static constexpr int DEFAULT_MIN_HANDICAP_LEVEL = 1;
    static constexpr int DEFAULT_HANDICAP_STEP = 2;
    // An unwon game with more moves than this raises the handicap level of the next deal.
    static constexpr std::size_t MOVES_FOR_HANDICAP_RISE = 5;

    GameManager();
    ~GameManager() override;

    // --- set in the scene
    // The seven column views, in column order.
    std::vector<Engine::Ref<View::BotCardStackView>> BotCardStackViews;
    // The four foundation views, in foundation order.
    std::vector<Engine::Ref<View::AceCardStackView>> AceCardStackViews;
    Engine::Ref<View::DrawCardStackView> DrawCardStackView;
    // The board area, fitted to the safe area at start-up.
    Engine::Ref<Engine::RectTransform> PlayZone;
    // The board's canvas; its pixel size is the reference for the safe area.
    Engine::Ref<Engine::Canvas> GameCanvas;
    // Shown while input is locked; covers the board.
    Engine::Ref<Engine::Canvas> LockerCanvas;
    // The moving-cards layer: parent of cards while they are dragged or fly, drawn above the stacks.
    Engine::Ref<Engine::RectTransform> DraggedCardRect;
    // The deal animation and the automatic finishing run; either may be missing.
    Engine::Ref<View::GameDistributionAnimation> StartingAnimation;
    Engine::Ref<View::AutoWinAnimation> AutoWinAnimation;

    // --- settings
    // Upper bound of the handicap level for a rise (0 to 20).
    int MaxHandicapLevel = DEFAULT_MAX_HANDICAP_LEVEL;
    // Lower bound of the handicap level for a fall (0 to 20).
    int MinHandicapLevel = DEFAULT_MIN_HANDICAP_LEVEL;
    // How far one rise or fall moves the level (0 to 10).
    int HandicapStep = DEFAULT_HANDICAP_STEP;
    // Seconds of a tapped card's flight (0 to 5); empty: the flight's own default.
    std::optional<float> TapFlightDuration;
    // The D key deletes the saved game: a debug aid, on only with the debug panels, so that a
    // stray key never costs a player the game.
    bool DeleteKeyEnabled = false;
    // Switches the profile's winnable-deals option on as the profile loads (a command-line flag).
    bool WinnableDealsAtStart = false;

    // --- the game and the profile
    // The game in progress; none before start-up step 2.
    Controller::Game* Game() const { return game.get(); }
    // Bumped each time the game is replaced.
    std::uint64_t GameGeneration() const { return gameGeneration; }
    Controller::PlayerProfile* PlayerProfile() const { return playerProfile.get(); }
    // Ends the current game (adjusting the handicap level) and deals a new one.
    void StartNewGame();
    // Deals the current game's seed again with its handicap level, from the start and with no
    // undo history; a game left with moves counts as lost.
    void RestartDeal();
    // Writes the profile under "PLAYER_PREF_PLAYER_PROFILE" and saves the store.
    void SavePlayerProfile();
    // Replaces the profile by one with the defaults and writes it.
    void ClearPlayerProfile();
    // The record of finished games, loaded with the profile.
    Controller::Statistics* Statistics() const { return statistics.get(); }
    // Counts the current game's win and stages the record, to be saved by the caller's next save
    // (the one that stores the celebration's unlock). Called once per win, when the saved game
    // stops owing its celebration.
    void RecordWin();
    // Clears the record and stores it.
    void ResetStatistics();
    // As if the game had just been won.
    void FakeGameWin() { OnGameWin(); }
    // True once the start-up routine has run its last step.
    bool StartupDone() const { return startupDone; }

    // --- play actions and input lock (see InputLock)
    void Lock() { inputLock.Lock(); }
    void Unlock() { inputLock.Unlock(); }
    bool IsLocked() const { return inputLock.IsLocked(); }
    // A card is being dragged. Undo, taps and the stock wait until it is dropped, so that the
    // card is dropped on the board it was picked up from.
    bool IsCardHeld() const { return inputLock.IsCardHeld(); }
    void SetHeldCard(View::CardView* cardView) { inputLock.SetHeldCard(cardView); }
    int LockCounter() const { return inputLock.LockCounter(); }
    // Undoes the last move, unless the game is won, input is locked or a card is held.
    void UndoMove();
    // Undoes that many moves at once, with one redraw; false when undo is not possible now.
    bool UndoMoves(std::size_t count);
    // Back with nothing to dismiss (the back router's last resort): undoes, with a log line, when a
    // game exists, input is not locked and no card is held.
    void UndoOnBack();
    // Draws from the stock, unless a card is held; the caller redraws its view.
    void DrawCard();
    // Plays the card's automatic move with a card flight; the move is performed when it lands.
    void AutoPlayCard(Controller::Card* card, std::optional<float> animationDuration = std::nullopt);
    // Removes this manager's landing callback from the flight.
    void UnregisterCardTravelEvents(View::CardTravelAnimation& cta);
    // Tells the finishing run that a card reached a foundation.
    void AutoWinAnimationStoreCard(const Controller::PlayerMove* playerMove);
    // The stack views (see BoardViews): the view that shows the card, or none; the view of the
    // stack (same kind and position), or none; a redraw of every stack view.
    View::CardView* GetCardView(const Controller::Card* card) const { return boardViews.GetCardView(card); }
    View::CardStackView* GetCardStackView(const Controller::CardStack* cardStack) const {
        return boardViews.GetCardStackView(cardStack);
    }
    void UpdateCardStackView() { boardViews.UpdateCardStackView(); }
    // Performs a move built for the current game and tells the finishing run; the drop of a card
    // and the landing of a flight end here. False when the game refused the move.
    bool PerformMove(std::unique_ptr<Controller::PlayerMove> playerMove);

    // --- card size
    // Kept from the first call of the run; later calls are ignored.
    void SetCardSize(Engine::Vector2 cardSize);
    Engine::Vector2 CardSize() const { return _cardSize; }

protected:
    // Application settings, then the single instance (or the object's removal).
    void Awake() override;
    // Starts the start-up routine.
    void Start() override;
    // The D key (the escape key reaches UndoOnBack through the back router).
    void Update() override;
    void OnDestroy() override;

private:
    struct TravelSubscription {
        Engine::Ref<View::CardTravelAnimation> Flight;
        Engine::ListenerId Listener;
    };

    void InitApplication();
    Engine::Routine StartupRoutine();
    void LoadPlayerProfile();
    // Writes a profile text that does not read to a file beside the store, with one error line.
    void KeepUnreadableProfile(const std::string& text);
    void LoadStatistics();
    // Counts the game being left (a loss when it has moves, a win still owed its count) and stages
    // the record; the caller's save stores it with the game that replaces it.
    void RecordLeftGame();
    void StageStatistics();
    void ObtainGame();
    // Writes a saved game that cannot be restored to a file beside the store, with one error line.
    void KeepUnreadableSavedGame(const std::string& text);
    // A new deal at that handicap level; with the profile's option, one proved winnable.
    std::unique_ptr<Controller::Game> DealNewGame(int level) const;
    void SetGame(std::unique_ptr<Controller::Game> newGame);
    // Stages the game just dealt and saves it with the profile.
    void StoreDealtGame();
    // Counts the game left, replaces it by the dealt one, stores it and lays it out with its deal.
    void DealGame(std::unique_ptr<Controller::Game> dealt);
    void ReleaseCardsInMotion();
    void OnGameWin();
    // A restored won game: its celebration when it is still owed, else the popup's new game.
    void ResumeWonGame();
    void SetupCardStacks();
    void PerformLock() { inputLock.PerformLock(); }
    void PerformUnlock() { inputLock.PerformUnlock(); }
    void OnCardTravelAnimationEnd(std::unique_ptr<Controller::PlayerMove> playerMove);
    void InsureSafeZone();
    void SetupDrawnCardSize() { boardViews.SetupDrawnCardSize(_cardSize); }

    std::unique_ptr<Controller::Game> game;
    std::uint64_t gameGeneration = 0;
    Controller::GameWinEvent::Token winToken = 0;
    std::unique_ptr<Controller::PlayerProfile> playerProfile;
    std::unique_ptr<Controller::Statistics> statistics;
    // After the scene's fields they read.
    InputLock inputLock{LockerCanvas};
    BoardViews boardViews{BotCardStackViews, AceCardStackViews, DrawCardStackView};
    Engine::Vector2 _cardSize;
    bool cardSizeSet = false;
    bool startupDone = false;
    std::vector<TravelSubscription> travelSubscriptions;
};

} // namespace Quorvel::Manager
