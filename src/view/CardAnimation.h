#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"

namespace Quorvel::View {

class CardView;

// Base of the timed card animations. Lives on the scene object of the card view it moves; once
// started it advances by the frame time every frame, reports its progress and ends itself after
// Duration seconds, after which the component is removed at the end of the frame. Used once.
class CardAnimation : public Engine::Behaviour {
public:
    enum class CardAnimationState : std::int32_t { Waiting = 0, InProgress = 1, Done = 2 };

    static constexpr float DEFAULT_DURATION = 0.5f;

    // Seconds (0 to 5).
    float Duration = DEFAULT_DURATION;
    CardAnimationState AnimationState = CardAnimationState::Waiting;
    // Share of Duration elapsed, as last reported.
    float Progress = 0.0f;
    int ExecutionOrder = 0;
    // Called once when the animation ends.
    Engine::Signal<> OnAnimationEnd;

    View::CardView* CardViewToMove() const;
    void SetCardViewToMove(View::CardView* view);
    // Seconds since the start, -1 before it.
    float TimeStarted() const { return timeStarted; }

    // Starts the timing unless it is already in progress.
    virtual void StartAnimation();
    // Base: stores the progress.
    virtual void UpdateProgress(float progress);
    // Base: Done, the end callbacks, and the component's removal at the end of the frame.
    virtual void EndAnimation();

protected:
    // Finds the card view on the same object.
    void Awake() override;
    // Starts the animation on its first frame, if its creator has not.
    void Start() override;
    // The timing step.
    void Update() override;

    float timeStarted = -1.0f;

private:
    Engine::Ref<View::CardView> cardViewToMove;
};

} // namespace Quorvel::View
