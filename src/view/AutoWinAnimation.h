#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::Controller {
class Card;
class Game;
} // namespace Quorvel::Controller

namespace Quorvel::View {

// The finishing run. Counts the cards the player stores to the foundations while no tableau card
// is face down; at the count it takes over, locks input and sends one card after another to its
// foundation through the game manager's auto-play, slowly at first and faster after each card,
// taking the cards from the draw pile and the seven columns in turn until the game is won, within
// MaxRunSeconds. A press during the run plays the rest at once. Every card is a normal move of
// the rules. The run holds one input lock from its start to its end.
class AutoWinAnimation final : public Engine::Behaviour {
public:
    static constexpr int DEFAULT_CARD_STORED_BEFORE_STARTING_ANIMATION = 3;
    static constexpr float DEFAULT_TIMER_BETWEEN_STORED_CARD_BEFORE_STARTING_ANIMATION = 5.0f;
    static constexpr float DEFAULT_MAX_TIME_BETWEEN_CARD = 2.0f;
    static constexpr float DEFAULT_MIN_TIME_BETWEEN_CARD = 0.25f;
    static constexpr float DEFAULT_TIME_BETWEEN_CARD_ACCELLERATION = 0.3f;
    static constexpr float DEFAULT_TRAVEL_ANIMATION_DURATION = 0.25f;
    // The sources of the ring: 0 is the draw pile, 1 to 7 the tableau columns.
    static constexpr int SOURCE_COUNT = 8;
    // Share of the longest interval already elapsed when a run starts.
    static constexpr float FIRST_CARD_HEAD_START = 0.75f;
    // The shortest flight of a compressed run: about three frames.
    static constexpr float MIN_FLIGHT_SECONDS = 0.05f;

    // --- set in the scene
    // The game manager whose game, lock, draw pile and auto-play the run uses.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;

    // --- settings
    // Switches the whole run on or off.
    bool RunAutoWinAnimation = true;
    // Stores counted, while the game can be finished, before the run starts.
    int CardStoredBeforeStartingAnimation = DEFAULT_CARD_STORED_BEFORE_STARTING_ANIMATION;
    // Seconds allowed between two counted stores (0.5 to 10); a longer pause forgets the count.
    float TimerBetweenStoredCardBeforeStartingAnimation =
        DEFAULT_TIMER_BETWEEN_STORED_CARD_BEFORE_STARTING_ANIMATION;
    // Longest interval between two cards, used at the start (0.1 to 2.0 s).
    float MaxTimeBetweenCard = DEFAULT_MAX_TIME_BETWEEN_CARD;
    // Shortest interval between two cards (0.1 to 2.0 s).
    float MinTimeBetweenCard = DEFAULT_MIN_TIME_BETWEEN_CARD;
    // How much the interval shrinks after each card (0 to 1 s).
    float TimeBetweenCardAccelleration = DEFAULT_TIME_BETWEEN_CARD_ACCELLERATION;
    // Seconds of each card's flight (0.1 to 2.0).
    float TravelAnimationDuration = DEFAULT_TRAVEL_ANIMATION_DURATION;
    // The longest a run may take (0: no bound). The intervals and flights shrink so that even a
    // full board is home by then; a run that fits keeps its pacing.
    float MaxRunSeconds = 0.0f;

    // --- state
    // Stores counted towards the start.
    int CurrentCardStoredBeforeAnimation = 0;
    // Seconds since the last counted store; -1 while no count is pending.
    float CurrentTimeBetweenStoredCardBeforeAnimation = -1.0f;
    // The current interval between two cards.
    float CurrentTimeBetweenCard = DEFAULT_MAX_TIME_BETWEEN_CARD;
    // Seconds since the last card was sent.
    float CurrentTimer = 0.0f;

    bool AnimationStarted() const { return animationStarted; }
    // The source tried first for the next card.
    int LastStackStoredIndex() const { return lastStackStoredIndex; }
    // A card has been sent and has not reported its arrival.
    bool WaitingForCardAnimation() const { return waitingForCardAnimation; }
    bool HoldsLock() const { return holdsLock; }
    // A press came during the run: the rest is played at once once the card in the air has landed.
    bool Hurried() const { return hurried; }

    // A card reached a foundation: counts towards the start, or tells a running run that its card
    // arrived.
    void OnCardStored();
    // Starts the run unless it is switched off or already running.
    void StartAnimation();
    // Back to the initial state, for a new game. A run in progress gives its input lock back, so
    // that a game replaced during the run does not leave input locked.
    void Reset();

protected:
    // Paces the run and runs out the window of the count.
    void Update() override;
    // A run cut short by hiding or removing its object stops and gives its lock back: hidden, it
    // would never pace again.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void StoreNextCard();
    // Plays every remaining card home as moves of the rules without flights, then ends the run.
    void FinishAtOnce();
    // The cards not yet on a foundation.
    int CardsLeft() const;
    Controller::Card* GetNextCardToPlay();
    Controller::Card* GetCardToPlayByTheDrawStack() const;
    void StopAnimation();
    void ResetAnimations();
    void ResetStoredCardBeforeAnimation();
    void releaseLock();
    bool goesToFoundation(Controller::Card* card) const;
    Controller::Game* currentGame() const;

    bool animationStarted = false;
    int lastStackStoredIndex = 0;
    bool waitingForCardAnimation = false;
    bool holdsLock = false;
    bool hurried = false;
    float runElapsed = 0.0f;
};

} // namespace Quorvel::View
