#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/BackRouter.h"

namespace Quorvel::UI {

// The base of the in-game menus. An open menu holds one count of the game manager's input lock,
// so that the board refuses taps, drags, undo and the escape key while it is shown; the menu
// itself stays usable because the scene draws it above the locker canvas.
//
// The component sits on the menu's own object: opening shows that object, closing hides it. An
// open menu is on the back router's stack, so that back (the escape key) closes it.
class MenuUI : public Engine::Behaviour {
public:
    // --- set in the scene; without it only the menu's own controls close it
    Engine::Ref<BackRouter> Router;

    // True between OpenMenu and CloseMenu.
    bool IsOpen() const { return isOpen; }
    // True while this menu holds a count of the input lock.
    bool HoldsLock() const { return holdsLock; }

    // Takes one count of the input lock (once, however often it is called), marks the menu open,
    // shows it and puts it on the back router's stack.
    virtual void OpenMenu();
    // Gives back the count this menu took, if any, marks the menu closed, hides it and takes it off
    // the back router's stack. A count taken by a flight, the deal or the finishing run is never
    // released here.
    virtual void CloseMenu();

protected:
    // Shows or hides the backdrop of a menu that has one (nothing when it is missing).
    static void ShowBackdrop(const Engine::Ref<Engine::RectTransform>& backdrop, bool shown);

private:
    bool isOpen = false;
    bool holdsLock = false;
    BackRouter::HandlerId backHandler = 0;
};

} // namespace Quorvel::UI
