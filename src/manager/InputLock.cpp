/*
 * Counts nested lock requests so that the locker canvas changes only when the count leaves 0 or
 * comes back to it, and tracks the held card independently of that count.
 */
#include "manager/InputLock.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "platform/Log.h"
#include "view/CardView.h"

namespace Quorvel::Manager {

void InputLock::Lock() {
    if (lockCounter <= 0) {
        lockCounter = 0;
        PerformLock();
    }
    ++lockCounter;
}

void InputLock::Unlock() {
    if (lockCounter <= 0) {
        Platform::Log::Warning("GameManager.Unlock - Excessive Unlock, lock counter is : " +
                               std::to_string(lockCounter));
        return;
    }
    // Two locks and two unlocks take the counter through 1, 2, 1, 0, so only the last one hides
    // the canvas.
    if (--lockCounter == 0) {
        PerformUnlock();
    }
}

void InputLock::PerformLock() {
    if (Engine::Canvas* locker = lockerCanvas.Get()) {
        locker->Object().SetActive(true);
    }
}

void InputLock::PerformUnlock() {
    if (Engine::Canvas* locker = lockerCanvas.Get()) {
        locker->Object().SetActive(false);
    }
}

void InputLock::SetHeldCard(View::CardView* cardView) {
    heldCard = Engine::Ref<View::CardView>(cardView);
}

bool InputLock::IsCardHeld() const {
    // The drag state is asked of the view itself, so a reference left over from a finished drag
    // does not count as held.
    const View::CardView* view = heldCard.Get();
    return view != nullptr && view->IsDragged();
}

} // namespace Quorvel::Manager
