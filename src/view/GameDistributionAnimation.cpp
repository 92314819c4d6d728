#include "view/GameDistributionAnimation.h"

#include <utility>

#include "controller/PlayerMove.h"
#include "manager/GameManager.h"
#include "sound/SoundManager.h"
#include "view/BotCardStackView.h"
#include "view/CardTravelAnimation.h"
#include "view/CardView.h"
#include "view/DrawCardStackView.h"
#include "view/EaseCurve.h"
#include "view/MotionStyle.h"

namespace Quorvel::View {

void GameDistributionAnimation::StartAnimation() {
    if (isRunning) {
        return;
    }
    isRunning = true;
    routine = StartRoutine(AnimationRoutine());
    // Refused on an inactive object: nothing ran, nothing is held.
    if (!routine && !holdsLock) {
        isRunning = false;
    }
}

void GameDistributionAnimation::StopAnimation() {
    if (routine) {
        StopRoutine(routine);
        routine = {};
    }
    finish();
}

Engine::Routine GameDistributionAnimation::AnimationRoutine() {
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->Lock();
        holdsLock = true;
    }

    // Card view -> its column, in the order of the deal: column by column, deepest card first.
    std::vector<std::pair<Engine::Ref<CardView>, Engine::Ref<BotCardStackView>>> cardToMovesAndTarget;
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        DrawCardStackView* pile = manager->DrawCardStackView.Get();
        Engine::RectTransform* stock = pile != nullptr ? pile->DrawStackRect() : nullptr;
        for (const Engine::Ref<BotCardStackView>& columnRef : manager->BotCardStackViews) {
            BotCardStackView* column = columnRef.Get();
            if (column == nullptr) {
                continue;
            }
            for (const Engine::Ref<CardView>& viewRef : column->CardViewsList()) {
                CardView* view = viewRef.Get();
                if (view == nullptr) {
                    continue;
                }
                if (stock != nullptr) {
                    Engine::RectTransform& rect = view->CardRect();
                    rect.SetParent(stock, true);
                    rect.SetAsFirstSibling();
                    rect.SetAnchoredPosition({0.0f, 0.0f});
                }
                cardToMovesAndTarget.emplace_back(viewRef, columnRef);
            }
        }
    }

    co_await Engine::NextFrame();

    // Calm, every card sets off at once, with one sound.
    const bool calm = MotionStyle::Calm();
    const float interval = TimeIntervalBetweenAnimation;
    bool sounded = false;
    for (const auto& [viewRef, columnRef] : cardToMovesAndTarget) {
        CardView* view = viewRef.Get();
        BotCardStackView* column = columnRef.Get();
        // A view given back to its pool or a column gone since the gathering has nothing to show;
        // a flight on an inactive object would wait there until the view is reused.
        if (view != nullptr && column != nullptr && view->Object().ActiveInHierarchy()) {
            CardTravelAnimation& flight = view->Object().AddComponent<CardTravelAnimation>();
            flight.AnimationEase = EaseCurve::InOut({0.0f, 0.0f}, {1.0f, 1.0f});
            flight.Manager = Manager;
            flight.SetParentBotCard(false);
            flight.Duration = TravelTime;
            flight.SetTarget(column, nullptr);
            if (SoundManager* sound = SoundManager::Instance(); sound != nullptr && !(calm && sounded)) {
                sound->PlayRandomCardDraw();
                sounded = true;
            }
        }
        if (!calm) {
            co_await Engine::Seconds(interval);
        }
    }

    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->UpdateCardStackView();
    }
    finish();
}

void GameDistributionAnimation::finish() {
    routine = {};
    if (holdsLock) {
        holdsLock = false;
        if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
            manager->Unlock();
        }
    }
    isRunning = false;
}

void GameDistributionAnimation::OnDisable() {
    // Only a disabled component keeps its routine; an inactive or removed one loses it.
    if (!Enabled() && Object().ActiveInHierarchy()) {
        return;
    }
    finish();
}

void GameDistributionAnimation::OnDestroy() {
    finish();
}

} // namespace Quorvel::View
