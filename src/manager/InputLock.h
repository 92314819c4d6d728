#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Quorvel::View {
class CardView;
}

namespace Quorvel::Manager {

// The board's input lock. Every flight, the deal, the finishing run and an open menu or question
// hold one count while they run; taps, the start of a drag, undo and back are refused while the
// count is above 0, and the locker canvas covers the board meanwhile. A card being dragged is held
// apart from the count: undo, taps and the stock wait until it is dropped.
//
// Part of the game manager, which hands it its locker canvas (by reference, so that the scene may
// set the canvas after the manager exists) and forwards its own lock operations here.
class InputLock {
public:
    explicit InputLock(const Engine::Ref<Engine::Canvas>& lockerCanvas) : lockerCanvas(lockerCanvas) {}
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;

    // Takes one count; the first shows the locker canvas.
    void Lock();
    // Gives one count back; the last hides the locker canvas. One too many is logged and ignored.
    void Unlock();
    bool IsLocked() const { return lockCounter > 0; }
    int LockCounter() const { return lockCounter; }
    // Show and hide the locker canvas without counting (the start-up covers the board so).
    void PerformLock();
    void PerformUnlock();

    // The card view whose drag has begun; its drag ends with its end-drag event, or when it is
    // hidden or given back to its pool.
    void SetHeldCard(View::CardView* cardView);
    bool IsCardHeld() const;

private:
    const Engine::Ref<Engine::Canvas>& lockerCanvas;
    int lockCounter = 0;
    Engine::Ref<View::CardView> heldCard;
};

} // namespace Quorvel::Manager
