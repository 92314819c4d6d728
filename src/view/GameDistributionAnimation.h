#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::View {

class CardView;

// The deal on screen: every tableau card view is gathered on the stock, then the cards fly one
// after another to their columns, a fixed interval apart, each with a card-draw sound. The rules
// have already dealt the game; only the card views move. Holds one input lock for the launches;
// each flight holds its own until it lands, so input stays locked until the last card is down.
class GameDistributionAnimation final : public Engine::Behaviour {
public:
    static constexpr float DEFAULT_TIME_INTERVAL_BETWEEN_ANIMATION = 0.1f;
    static constexpr float DEFAULT_TRAVEL_TIME = 0.25f;

    // --- set in the scene
    // The game manager whose lock, views and redraw the deal uses.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;

    // Seconds between the launches of two cards (0.01 to 1.0).
    float TimeIntervalBetweenAnimation = DEFAULT_TIME_INTERVAL_BETWEEN_ANIMATION;
    // Seconds of each card's flight (0.01 to 1.0).
    float TravelTime = DEFAULT_TRAVEL_TIME;

    // Starts a deal unless one is running; the cards are gathered on the stock within this call.
    void StartAnimation();
    // Ends a running deal where it is and gives its lock back; flights already launched go on
    // (the game manager calls them off when it replaces the game).
    void StopAnimation();
    bool IsRunning() const { return isRunning; }
    const std::vector<Engine::Ref<CardView>>& CardViewsToMove() const { return cardViewsToMove; }

protected:
    // A deal cut short (its object hidden or removed) gives its lock back.
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine AnimationRoutine();
    void finish();

    // Part of the object's data; nothing fills it.
    std::vector<Engine::Ref<CardView>> cardViewsToMove;
    bool isRunning = false;
    bool holdsLock = false;
    Engine::RoutineHandle routine;
};

} // namespace Quorvel::View
