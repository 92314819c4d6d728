#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"
#include "view/CardAnimation.h"
#include "view/EaseCurve.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::Controller {
class PlayerMove;
}

namespace Quorvel::View {

class CardStackView;

// A card flying to a stack view: it is lifted into the moving-cards layer, glides along an eased
// straight path to the target, is put back under its stack view and then hands the move it carries
// to its subscribers, which perform it. Holds the game manager's input lock from its start to its
// end; a flight removed or hidden before it ends gives the lock back and delivers nothing.
class CardTravelAnimation final : public CardAnimation {
public:
    // Subscribers of the landing get the carried move and may take it.
    using MoveSignal = Engine::Signal<std::unique_ptr<Controller::PlayerMove>&>;

    CardTravelAnimation();
    ~CardTravelAnimation() override;

    // Shape of the flight; every creator sets it (EaseCurve::InOut from (0, 0) to (1, 1)).
    EaseCurve AnimationEase;
    // False for a flight that must not hold input up (an undo's: the next undo lands it at once).
    bool LocksInput = true;
    // The game manager whose lock and moving-cards layer the flight uses; every creator sets it.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    // Told the carried move when the flight has landed.
    MoveSignal OnCardTravelAnimationEnd;
    // A slide home (no move): the stacks are laid out again once it has landed, so that the card
    // is shown, and can be tapped, in its place.
    bool LaysOutHomeAtEnd = false;

    CardStackView* TargetStackView() const;
    // Carry the cards lying on a tableau card along (default true).
    bool ParentBotCard() const { return parentBotCard; }
    void SetParentBotCard(bool value) { parentBotCard = value; }
    // The card view's own rectangle.
    Engine::RectTransform& RT() { return Transform(); }
    Engine::Vector2 OriginPoint() const { return originPoint; }
    Engine::Vector2 TargetPoint() const { return targetPoint; }
    const Controller::PlayerMove* MoveToPerformWhenDone() const { return moveToPerformWhenDone.get(); }
    bool HoldsLock() const { return holdsLock; }

    // Fixes the path (from here to the target's landing point, in the moving-cards layer) and the
    // move; nothing for no target.
    void SetTarget(CardStackView* targetStack, std::unique_ptr<Controller::PlayerMove> playerMove);
    // A path between two screen points, landing back under `home` with no move: a refused drop
    // sliding home from where it was let go. The card is lifted into the moving-cards layer at
    // `fromScreen`.
    void SetPath(CardStackView* home, Engine::Vector2 fromScreen, Engine::Vector2 toScreen);
    // Carry group, log line, input lock; a flight already in progress is not started again.
    void StartAnimation() override;
    // Places the card on the path.
    void UpdateProgress(float progress) override;
    // Ends the flight (the move is delivered) and gives the lock back.
    void EndAnimation() override;
    // Stops a flight that has not ended: the lock goes back, no move is delivered, the component
    // goes at the end of the frame. The card stays where it is.
    void Cancel();

protected:
    // A flight that goes inactive or is removed before it ends is cancelled; one whose card view
    // is put away while it lands gives its lock back at once.
    void OnDisable() override;

private:
    void _OnAnimationEnd();
    void listenToEnd();
    void releaseLock();

    Engine::Ref<CardStackView> targetStackView;
    bool parentBotCard = true;
    Engine::Vector2 originPoint;
    Engine::Vector2 targetPoint;
    std::unique_ptr<Controller::PlayerMove> moveToPerformWhenDone;
    Engine::ListenerId endListener;
    bool holdsLock = false;
};

} // namespace Quorvel::View
