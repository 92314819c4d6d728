/*
 * Flies a card view from one point to another and then delivers the move it carries. Manager must
 * be set before SetTarget or SetPath, because these lift the card into the manager's layer and fix
 * both ends of the path in that layer's coordinates. The landing runs through the base class's end
 * signal: the card goes back under its stack view, the move is handed on, and only then is the
 * input lock released. Cancel drops the move but still gives the lock back.
 */
#include "view/CardTravelAnimation.h"

#include <algorithm>

#include "controller/PlayerMove.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectUtility.h"
#include "manager/GameManager.h"
#include "platform/Log.h"
#include "view/BotCardStackView.h"
#include "view/CardStackView.h"
#include "view/CardView.h"
#include "view/MotionStyle.h"

namespace Quorvel::View {

using Manager::GameManager;

// Defined here, where PlayerMove is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
CardTravelAnimation::CardTravelAnimation() = default;
CardTravelAnimation::~CardTravelAnimation() = default;

CardStackView* CardTravelAnimation::TargetStackView() const {
    return targetStackView.Get();
}

void CardTravelAnimation::SetTarget(CardStackView* targetStack,
                                    std::unique_ptr<Controller::PlayerMove> playerMove) {
    if (targetStack == nullptr) {
        return;
    }
    targetStackView = Engine::Ref<CardStackView>(targetStack);
    GameManager* manager = Manager.Get();
    Engine::RectTransform* layer = manager != nullptr ? manager->DraggedCardRect.Get() : nullptr;
    if (layer != nullptr) {
        RT().SetParent(layer, true);
    } else {
        layer = RT().Parent();
    }
    // Read after the change of parent, so that both ends of the path are measured in the same
    // space.
    originPoint = RT().LocalPosition();

    Engine::RectTransform* landing = &targetStack->RT();
    if (auto* column = dynamic_cast<BotCardStackView*>(targetStack);
        column != nullptr && column->AimingPoint) {
        landing = column->AimingPoint.Get();
    }
    // The path is fixed now; it does not follow later changes of the layout.
    Engine::Vector2 screenPoint = Engine::RectUtility::WorldToScreenPoint(landing->Position());
    targetPoint = screenPoint;
    if (layer != nullptr) {
        Engine::RectUtility::ScreenPointToLocalPointInRectangle(*layer, screenPoint, targetPoint);
    }
    Platform::Log::Info("CardTravelAnimation.SetTarget - originPoint : " + originPoint.ToString() +
                        ", targetPoint : " + targetPoint.ToString() +
                        ", screenPoint : " + screenPoint.ToString());
    moveToPerformWhenDone = std::move(playerMove);
    listenToEnd();
}

void CardTravelAnimation::SetPath(CardStackView* home, Engine::Vector2 fromScreen, Engine::Vector2 toScreen) {
    if (home == nullptr) {
        return;
    }
    targetStackView = Engine::Ref<CardStackView>(home);
    GameManager* manager = Manager.Get();
    Engine::RectTransform* layer = manager != nullptr ? manager->DraggedCardRect.Get() : nullptr;
    if (layer != nullptr) {
        RT().SetParent(layer, true);
    } else {
        layer = RT().Parent();
    }
    originPoint = fromScreen;
    targetPoint = toScreen;
    if (layer != nullptr) {
        Engine::RectUtility::ScreenPointToLocalPointInRectangle(*layer, fromScreen, originPoint);
        Engine::RectUtility::ScreenPointToLocalPointInRectangle(*layer, toScreen, targetPoint);
    }
    // The card may already be back under its stack, as after a refused drop, so it is set to the
    // start of the path before the first frame.
    RT().SetLocalPosition(originPoint);
    moveToPerformWhenDone.reset();
    listenToEnd();
}

void CardTravelAnimation::listenToEnd() {
    // One listener is enough however often the path is set; a second would run the landing twice.
    if (!endListener) {
        endListener = OnAnimationEnd.AddListener([self = Engine::Ref<CardTravelAnimation>(this)] {
            if (self) {
                self->_OnAnimationEnd();
            }
        });
    }
}

void CardTravelAnimation::StartAnimation() {
    if (AnimationState == CardAnimationState::InProgress) {
        return;
    }
    if (MotionStyle::Calm()) {
        // A cap, not a fixed length: a flight that is already shorter keeps its own duration.
        Duration = std::min(Duration, MotionStyle::CALM_FLIGHT_SECONDS);
    }
    CardAnimation::StartAnimation();
    CardView* view = CardViewToMove();
    // Only a flight from column to column takes along the cards lying on this one; towards any
    // other stack view the card flies alone.
    if (parentBotCard && view != nullptr && dynamic_cast<BotCardStackView*>(TargetStackView()) != nullptr) {
        if (auto* column = dynamic_cast<BotCardStackView*>(view->CurrentCardStackView())) {
            view->ParentCardBotStackMove(*column);
        }
    }
    Platform::Log::Info("CardTravelAnimation.StartAnimation");
    if (view == nullptr) {
        GetScene().Destroy(*this);
        Platform::Log::Info("Destorying");
        return;
    }
    // holdsLock records that this flight called Lock, so releaseLock calls Unlock once for it and
    // not at all for a flight that never locked.
    if (GameManager* manager = Manager.Get(); manager != nullptr && LocksInput) {
        manager->Lock();
        holdsLock = true;
    }
}

void CardTravelAnimation::UpdateProgress(float progress) {
    Progress = progress;
    // Clamped, so the card cannot overshoot either end. From (0, 0) to (200, -100) an eased value
    // of 0.25 puts it at (50, -25).
    float e = std::clamp(AnimationEase.Evaluate(progress), 0.0f, 1.0f);
    RT().SetLocalPosition(originPoint + (targetPoint - originPoint) * e);
}

void CardTravelAnimation::EndAnimation() {
    Platform::Log::Info("CardTravelAnimation.EndAnimation");
    CardAnimation::EndAnimation();
    // After the move has been performed and the board redrawn.
    releaseLock();
}

void CardTravelAnimation::_OnAnimationEnd() {
    CardView* view = CardViewToMove();
    if (view != nullptr) {
        // The move is not performed yet: this is still the stack view the card came from.
        if (CardStackView* home = view->CurrentCardStackView()) {
            RT().SetParent(&home->RT(), true);
        }
        // A column takes back the cards carried along; a slide home (no move) lands in its own
        // stack's place, which for the fan is its row of drawn cards.
        if (dynamic_cast<BotCardStackView*>(TargetStackView()) != nullptr ||
            moveToPerformWhenDone == nullptr) {
            view->EndDragParenting();
        }
    }
    if (endListener) {
        OnAnimationEnd.RemoveListener(endListener);
        endListener = {};
    }
    // Subscribers get the pointer by reference and may take the move, so it can be null after this
    // call and no longer tells a slide home from a delivered move.
    if (OnCardTravelAnimationEnd.ListenerCount() > 0 && moveToPerformWhenDone != nullptr) {
        OnCardTravelAnimationEnd.Invoke(moveToPerformWhenDone);
    }
    if (GameManager* manager = Manager.Get()) {
        manager->UnregisterCardTravelEvents(*this);
        // A slide home makes no move that would lay the board out again: its stack shows the card
        // in its place (the fan's order and faces, the foundation's top) now.
        if (LaysOutHomeAtEnd) {
            manager->UpdateCardStackView();
        }
    }
}

void CardTravelAnimation::Cancel() {
    // Already landed or cancelled: nothing is left to stop, and only a lock still held is given
    // back. This also makes a second Cancel harmless, such as the one from OnDisable.
    if (AnimationState == CardAnimationState::Done) {
        releaseLock();
        return;
    }
    AnimationState = CardAnimationState::Done;
    timeStarted = -1.0f;
    if (endListener) {
        OnAnimationEnd.RemoveListener(endListener);
        endListener = {};
    }
    moveToPerformWhenDone.reset();
    if (GameManager* manager = Manager.Get()) {
        manager->UnregisterCardTravelEvents(*this);
    }
    releaseLock();
    GetScene().Destroy(*this);
}

void CardTravelAnimation::OnDisable() {
    Cancel();
}

void CardTravelAnimation::releaseLock() {
    if (!holdsLock) {
        return;
    }
    // Cleared before Unlock, so that a call coming back in here does not unlock a second time.
    holdsLock = false;
    if (GameManager* manager = Manager.Get()) {
        manager->Unlock();
    }
}

} // namespace Quorvel::View
