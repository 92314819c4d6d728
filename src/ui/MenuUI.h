#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::UI {

// The base of the in-game menus. An open menu holds one count of the game manager's input lock,
// so that the board refuses taps, drags, undo and the escape key while it is shown; the menu
// itself stays usable because the scene draws it above the locker canvas.
//
// The component sits on the menu's own object: opening shows that object, closing hides it. The
// escape key closes an open menu, at the end of the frame (see Update).
class MenuUI : public Engine::Behaviour {
public:
    // The name of the delayed call by which the escape key closes the menu.
    static constexpr const char* CLOSE_OPERATION = "CloseMenu";

    // True between OpenMenu and CloseMenu.
    bool IsOpen() const { return isOpen; }
    // True while this menu holds a count of the input lock.
    bool HoldsLock() const { return holdsLock; }

    // Takes one count of the input lock (once, however often it is called), marks the menu open and
    // shows it.
    virtual void OpenMenu();
    // Gives back the count this menu took, if any, marks the menu closed and hides it. A count taken
    // by a flight, the deal or the finishing run is never released here.
    virtual void CloseMenu();

protected:
    // Registers the close operation.
    void Awake() override;
    // While the menu is shown: the escape key closes it. The close waits for the frame's delayed
    // calls, so that no behaviour updated later in the same frame sees the lock gone and treats the
    // key as an undo.
    void Update() override;
    // Whether the escape key may close the menu now (a preview running above it, for example,
    // keeps it open).
    virtual bool ClosesOnEscape() const { return true; }
    // Shows or hides the backdrop of a menu that has one (nothing when it is missing).
    static void ShowBackdrop(const Engine::Ref<Engine::RectTransform>& backdrop, bool shown);

private:
    bool isOpen = false;
    bool holdsLock = false;
};

} // namespace Quorvel::UI
