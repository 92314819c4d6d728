#pragma once

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/BackRouter.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::View {
class CardStackView;
class CardView;
} // namespace Quorvel::View

namespace Quorvel::UI {

// Play by keyboard. A focus, drawn as an outline above everything, walks with the arrows between
// the board's stacks, the cards that can be picked up and the controls on screen (the nearest one in
// the arrow's direction); Tab and Shift+Tab walk the controls in reading order. Enter or Space
// presses what has the focus exactly as a tap at its centre would; M picks up the focused card
// with the cards on it, the arrows then choose a column or foundation, Enter (or M) drops it there
// as a drag let go there would, and back puts it home. N, U (also Ctrl+Z and Backspace), H and S
// press New game, Undo, Hint and the stock.
//
// A thing can have the focus only while a tap at its centre would reach it: whatever covers it (a
// menu, a question, the input lock's cover) keeps the focus off. The focus shows once a key is used
// and hides at the next press of the pointer, which also puts a carried card home.
class KeyboardPlay final : public Engine::Behaviour {
public:
    // A thing that can have the focus, with its rectangle on screen (the visible part of a card).
    struct Target {
        enum class Kind { Card, Stack, Control };
        Kind What = Kind::Control;
        Engine::Ref<Engine::SceneObject> Object;
        Engine::Rect Screen;
        Engine::Ref<View::CardView> Card;
        Engine::Ref<View::CardStackView> Stack;
        Engine::Vector2 Centre() const { return Screen.Center(); }
    };

    // Pixels the outline stands off the focused thing.
    static constexpr float OUTLINE_MARGIN = 6.0f;

    // --- set in the scene
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    Engine::Ref<BackRouter> Router;
    // The outline, on an overlay canvas of its own above every other one.
    Engine::Ref<Engine::Image> Outline;
    Engine::Ref<Engine::Button> NewGameButton;
    Engine::Ref<Engine::Button> UndoButton;
    Engine::Ref<Engine::Button> HintButton;
    // The stock's buttons (full and empty); S presses whichever can be reached.
    std::vector<Engine::Ref<Engine::Button>> StockButtons;
    // The answers Enter gives when nothing reachable has the focus (a question's "go ahead", the
    // win popup's new game): the first one that can be reached.
    std::vector<Engine::Ref<Engine::Button>> DefaultButtons;
    // Pressed by back while they can be reached (the win popup's new game).
    std::vector<Engine::Ref<Engine::Button>> BackButtons;

    // --- state, for the scene's tests
    bool FocusShown() const { return shown; }
    bool Carrying() const;
    // What has the focus now (none while hidden or when nothing can be reached).
    std::optional<Target> Focused();
    // What the arrows can reach now: while carrying, the columns and foundations only.
    std::vector<Target> ArrowTargets();
    // The controls Tab walks now, in reading order.
    std::vector<Target> TabOrder();
    // True when a tap at the centre of the rectangle reaches `object` (or something inside it).
    bool Reachable(const Engine::SceneObject& object, Engine::Rect screen);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::vector<Target> BoardTargets();
    std::vector<Target> Controls();
    void Arrow(Engine::Vector2 direction);
    void Tab(bool backwards);
    void Activate();
    void PickUp();
    void Drop();
    void CancelCarry();
    // Ends the carry as a drag ends: dropped where the outline is, or put back when cancelled.
    void FinishCarry(bool cancelled);
    void EndCarry();
    bool Press(Engine::Button* button);
    void Focus(const Target& target);
    // Shows the focus where it was, or on the first thing the arrows reach; true when it was hidden.
    bool Reveal();
    void DrawOutline();
    void UpdateBackHandler();
    Engine::Vector2 DropPoint(View::CardStackView& stack);
    // The stack's top card that is not carried, or none.
    View::CardView* RestingTop(View::CardStackView& stack) const;

    bool shown = false;
    Engine::Ref<Engine::SceneObject> focusObject;
    Engine::Rect lastRect;
    Engine::Ref<View::CardView> carried;
    Engine::Vector2 carryPoint;
    BackRouter::HandlerId carryHandler = 0;
    BackRouter::HandlerId popupHandler = 0;
};

} // namespace Quorvel::UI
