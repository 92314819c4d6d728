/*
 * Plays the game from the keyboard by turning keys into the taps and drags a pointer would make.
 * The possible targets are collected anew from the live scene at each lookup; only the focused
 * object is remembered, and Focused has to find it again among them. Arrows move the focus by
 * geometry and Tab by reading order. Picking up a run starts a drag that follows the focus from
 * stack to stack until Drop or CancelCarry ends it. Update settles the carry and the back handler
 * first, then acts on a key, and draws the outline last.
 */
#include "ui/KeyboardPlay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "controller/AceStack.h"
#include "controller/BotStack.h"
#include "controller/Card.h"
#include "controller/DrawStack.h"
#include "controller/Game.h"
#include "engine/core/Scene.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "manager/GameManager.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardView.h"
#include "view/DrawCardStackView.h"

namespace Quorvel::UI {

namespace {

using Engine::Key;
using Engine::Rect;
using Engine::Vector2;

// The upright box around the four corners, so a rotated rectangle is covered whole. Y grows
// upwards, which makes YMax the upper edge.
Rect ScreenRect(const Engine::RectTransform& rect) {
    Vector2 corners[4];
    rect.GetWorldCorners(corners);
    float xMin = corners[0].X;
    float xMax = corners[0].X;
    float yMin = corners[0].Y;
    float yMax = corners[0].Y;
    for (const Vector2& c : corners) {
        xMin = std::min(xMin, c.X);
        xMax = std::max(xMax, c.X);
        yMin = std::min(yMin, c.Y);
        yMax = std::max(yMax, c.Y);
    }
    return {xMin, yMin, xMax - xMin, yMax - yMin};
}

// Where the first card of a stack lies: the top of a column's tall rectangle, a card high.
constexpr float CARD_HEIGHT_PER_WIDTH = 1.4f;
Rect SlotRect(const Engine::RectTransform& stack) {
    Rect r = ScreenRect(stack);
    const float card = r.Width * CARD_HEIGHT_PER_WIDTH;
    if (r.Height > card) {
        // Y has to move before the height shrinks, since YMax depends on both. A stack 100 wide
        // and 400 high with its lower edge at 0 gets a slot 140 high starting at 260.
        r.Y = r.YMax() - card;
        r.Height = card;
    }
    return r;
}

// An object counts as inside itself; a null object is inside nothing.
bool Inside(const Engine::SceneObject* object, const Engine::SceneObject& ancestor) {
    for (const Engine::SceneObject* o = object; o != nullptr; o = o->Parent()) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

// The canvas a graphic is drawn on: the one on its root.
const Engine::Canvas* CanvasOf(const Engine::SceneObject& object) {
    const Engine::SceneObject* root = &object;
    while (root->Parent() != nullptr) {
        root = root->Parent();
    }
    // Null when the root carries no canvas; one further down the tree is not looked for.
    return root->GetComponent<Engine::Canvas>();
}

// A slider takes Left and Right in tenths of its range.
constexpr float SLIDER_STEP = 0.1f;
// Rows of the Tab order: centres this close in height (in parts of the smaller height) share one.
constexpr float ROW_TOLERANCE = 0.5f;
// How much a step sideways of the arrow's direction counts against a candidate.
constexpr float SIDEWAYS_WEIGHT = 2.0f;

} // namespace

// Finds the top card that stays behind while a run is carried, because the model still lists the
// carried cards during the drag. In a stack of five with the run picked up at index 3, the answer
// is the card at index 2. A run that starts at index 0 leaves nothing, and the answer is null.
View::CardView* KeyboardPlay::RestingTop(View::CardStackView& stack) const {
    Quorvel::Manager::GameManager* manager = Manager.Get();
    const Controller::CardStack* model = stack.CardStack();
    if (manager == nullptr || model == nullptr) {
        return nullptr;
    }
    const std::vector<Controller::Card*>& cards = model->Cards();
    std::size_t end = cards.size();
    // The carried run lies above the card it was picked up from.
    if (const View::CardView* held = carried.Get()) {
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i] == held->Card()) {
                end = i;
                break;
            }
        }
    }
    return end == 0 ? nullptr : manager->GetCardView(cards[end - 1]);
}

// The reference alone proves nothing: other code may have ended the drag while `carried` still
// points to the card, until the next Update clears it.
bool KeyboardPlay::Carrying() const {
    const View::CardView* card = carried.Get();
    return card != nullptr && card->IsDragged();
}

// Asks what a tap at the middle of `screen` would hit and accepts the object itself or anything
// below it, such as a caption. Only that one point is tested, so an object covered just at its
// centre counts as out of reach.
bool KeyboardPlay::Reachable(const Engine::SceneObject& object, Rect screen) {
    if (!object.ActiveInHierarchy() || screen.Width <= 0.0f || screen.Height <= 0.0f) {
        return false;
    }
    const Engine::Graphic* hit = GetScene().Events().Raycast(screen.Center());
    return hit != nullptr && Inside(&hit->Object(), object);
}

// A column offers each face-up card that can be reached, or its slot when empty; a foundation
// offers its top card or its slot. The draw pile offers only the card it has available.
std::vector<KeyboardPlay::Target> KeyboardPlay::BoardTargets() {
    std::vector<Target> targets;
    Quorvel::Manager::GameManager* manager = Manager.Get();
    // While input is locked (a flight, the deal, a celebration) nothing of the board answers a tap,
    // and nothing of it takes the focus; a run carried by the keys holds no lock.
    if (manager == nullptr || manager->Game() == nullptr || manager->IsLocked()) {
        return targets;
    }
    const Engine::Canvas* board = manager->GameCanvas.Get();
    // An empty stack has no control of its own: it can be reached when a tap there lands on the
    // board, not on something covering it.
    auto addStack = [&](View::CardStackView* view) {
        if (view == nullptr) {
            return;
        }
        const Rect r = SlotRect(view->RT());
        const Engine::Graphic* hit = GetScene().Events().Raycast(r.Center());
        const Engine::Canvas* over = hit != nullptr ? CanvasOf(hit->Object()) : nullptr;
        // No canvas at that point, or one sorted no higher than the board's, leaves the slot open;
        // a canvas sorted above the board covers it.
        if (view->Object().ActiveInHierarchy() &&
            (over == nullptr || over == board ||
             (board != nullptr && over->SortOrder() <= board->SortOrder()))) {
            Target t;
            t.What = Target::Kind::Stack;
            t.Object = &view->Object();
            t.Screen = r;
            t.Stack = view;
            targets.push_back(t);
        }
    };
    auto addCard = [&](Controller::Card* card, View::CardStackView* stack, std::optional<float> nextTop) {
        View::CardView* view = manager->GetCardView(card);
        if (view == nullptr || card->IsFaceDown()) {
            return;
        }
        Rect r = ScreenRect(view->RootRect());
        // Cuts the card down to the strip its successor leaves free: a card from Y 100 to 240
        // under one whose upper edge is at 210 keeps the 30 units above 210. The rectangle's
        // centre, used for the reach test and for the tap, then falls on this card and not on the
        // one over it. The height is set first because YMax still needs the old Y.
        if (nextTop && *nextTop > r.Y && *nextTop < r.YMax()) {
            r.Height = r.YMax() - *nextTop;
            r.Y = *nextTop;
        }
        if (Reachable(view->Object(), r)) {
            Target t;
            t.What = Target::Kind::Card;
            t.Object = &view->Object();
            t.Screen = r;
            t.Card = view;
            t.Stack = stack;
            targets.push_back(t);
        }
    };
    for (const auto& ref : manager->BotCardStackViews) {
        View::BotCardStackView* view = ref.Get();
        Controller::BotStack* column = view != nullptr ? view->BotStack() : nullptr;
        if (column == nullptr) {
            continue;
        }
        const std::vector<Controller::Card*>& cards = column->Cards();
        if (cards.empty()) {
            addStack(view);
            continue;
        }
        for (std::size_t i = 0; i < cards.size(); ++i) {
            std::optional<float> nextTop;
            if (i + 1 < cards.size()) {
                if (View::CardView* next = manager->GetCardView(cards[i + 1])) {
                    nextTop = ScreenRect(next->RootRect()).YMax();
                }
            }
            addCard(cards[i], view, nextTop);
        }
    }
    for (const auto& ref : manager->AceCardStackViews) {
        View::AceCardStackView* view = ref.Get();
        Controller::AceStack* foundation = view != nullptr ? view->AceStack() : nullptr;
        if (foundation == nullptr) {
            continue;
        }
        if (foundation->Cards().empty()) {
            addStack(view);
        } else {
            addCard(foundation->Cards().back(), view, std::nullopt);
        }
    }
    if (View::DrawCardStackView* pile = manager->DrawCardStackView.Get()) {
        if (Controller::DrawStack* draw = pile->DrawStack()) {
            if (Controller::Card* available = draw->CardAvailable()) {
                addCard(available, pile, std::nullopt);
            }
        }
    }
    for (const auto& ref : StockButtons) {
        Engine::Button* button = ref.Get();
        if (button != nullptr) {
            const Rect r = ScreenRect(button->Transform());
            if (Reachable(button->Object(), r)) {
                Target t;
                t.What = Target::Kind::Control;
                t.Object = &button->Object();
                t.Screen = r;
                targets.push_back(t);
            }
        }
    }
    return targets;
}

// Collects the interactable buttons, toggles and sliders that a tap would reach, in scene order.
// Cards and stock buttons are left out because ArrowTargets joins this list to the board's, where
// they would otherwise appear twice.
std::vector<KeyboardPlay::Target> KeyboardPlay::Controls() {
    std::vector<Target> controls;
    auto consider = [&](Engine::Behaviour& control) {
        if (!control.IsActiveAndEnabled()) {
            return;
        }
        // The cards' and the stock's buttons are reached as the board's targets.
        for (const Engine::SceneObject* o = &control.Object(); o != nullptr; o = o->Parent()) {
            if (o->GetComponent<View::CardView>() != nullptr) {
                return;
            }
        }
        for (const auto& ref : StockButtons) {
            if (ref.Get() == &control) {
                return;
            }
        }
        const Rect r = ScreenRect(control.Transform());
        if (Reachable(control.Object(), r)) {
            Target t;
            t.What = Target::Kind::Control;
            t.Object = &control.Object();
            t.Screen = r;
            controls.push_back(t);
        }
    };
    Engine::Scene& scene = GetScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        Engine::SceneObject& root = scene.Root(i);
        if (!root.ActiveInHierarchy()) {
            continue;
        }
        std::vector<Engine::Button*> buttons;
        root.GetComponentsInChildren(buttons);
        // A control that would not answer a tap (a greyed Undo) is skipped.
        for (Engine::Button* b : buttons) {
            if (b->Interactable()) {
                consider(*b);
            }
        }
        std::vector<Engine::Toggle*> toggles;
        root.GetComponentsInChildren(toggles);
        for (Engine::Toggle* t : toggles) {
            if (t->Interactable()) {
                consider(*t);
            }
        }
        std::vector<Engine::Slider*> sliders;
        root.GetComponentsInChildren(sliders);
        for (Engine::Slider* s : sliders) {
            if (s->Interactable()) {
                consider(*s);
            }
        }
    }
    return controls;
}

// Without a carry these are the board's targets followed by the controls. During a carry only
// stacks remain, foundations before columns, and they are not tested for reach.
std::vector<KeyboardPlay::Target> KeyboardPlay::ArrowTargets() {
    std::vector<Target> targets = BoardTargets();
    if (Carrying()) {
        // Where the carried cards can go: the columns and foundations, as stacks.
        std::vector<Target> stacks;
        Quorvel::Manager::GameManager* manager = Manager.Get();
        auto add = [&](View::CardStackView* view) {
            if (view == nullptr) {
                return;
            }
            Target t;
            t.What = Target::Kind::Stack;
            // The stack stays the target's identity even when the rectangle is that of its top
            // card; Focused and PickUp compare this object.
            t.Object = &view->Object();
            t.Stack = view;
            t.Screen = SlotRect(view->RT());
            // Drawn where the cards would land: on the top card.
            if (View::CardView* top = RestingTop(*view)) {
                t.Screen = ScreenRect(top->RootRect());
            }
            stacks.push_back(t);
        };
        if (manager != nullptr) {
            for (const auto& ref : manager->AceCardStackViews) {
                add(ref.Get());
            }
            for (const auto& ref : manager->BotCardStackViews) {
                add(ref.Get());
            }
        }
        return stacks;
    }
    std::vector<Target> controls = Controls();
    targets.insert(targets.end(), controls.begin(), controls.end());
    return targets;
}

std::vector<KeyboardPlay::Target> KeyboardPlay::TabOrder() {
    std::vector<Target> controls = Controls();
    // The row scan below compares neighbours only, so the controls must already be sorted from top
    // to bottom.
    std::sort(controls.begin(), controls.end(),
              [](const Target& a, const Target& b) { return a.Centre().Y > b.Centre().Y; });
    // Reading order: rows from the top, each from the left.
    std::size_t start = 0;
    while (start < controls.size()) {
        std::size_t end = start + 1;
        // Each row is measured from its first control, so small differences cannot add up along
        // it. With controls 40 high the limit is 20: centres at 500 and 485 share a row, while one
        // at 475 is 25 below the first and starts the next.
        while (end < controls.size() &&
               controls[start].Centre().Y - controls[end].Centre().Y <
                   ROW_TOLERANCE * std::min(controls[start].Screen.Height, controls[end].Screen.Height)) {
            ++end;
        }
        std::sort(controls.begin() + static_cast<std::ptrdiff_t>(start),
                  controls.begin() + static_cast<std::ptrdiff_t>(end),
                  [](const Target& a, const Target& b) { return a.Centre().X < b.Centre().X; });
        start = end;
    }
    return controls;
}

// Gives nothing when the remembered object is not among the current targets, for instance while
// the board is locked. The object is still remembered, so the focus returns by itself once it can
// be reached again.
std::optional<KeyboardPlay::Target> KeyboardPlay::Focused() {
    if (!shown || !focusObject) {
        return std::nullopt;
    }
    for (const Target& t : ArrowTargets()) {
        if (t.Object.Get() == focusObject.Get()) {
            return t;
        }
    }
    return std::nullopt;
}

// While a run is carried, moving the focus also moves the drag: the card gets a drag event at the
// new stack's drop point. That point is kept because FinishCarry ends the drag there.
void KeyboardPlay::Focus(const Target& target) {
    shown = true;
    focusObject = target.Object;
    lastRect = target.Screen;
    if (Carrying()) {
        if (View::CardStackView* stack = target.Stack.Get()) {
            carryPoint = DropPoint(*stack);
            Engine::PointerEventData data;
            data.Position = carryPoint;
            data.Dragging = true;
            carried->OnDrag(data);
        }
    }
}

// Makes sure something is focused if anything can be. True means the focus had been hidden, and
// Arrow then spends the press on showing it. If the focus was shown but its target has gone, a new
// one is chosen and the answer is false, so the same press still moves on from there.
bool KeyboardPlay::Reveal() {
    if (shown && Focused()) {
        return false;
    }
    const bool wasHidden = !shown;
    std::vector<Target> targets = ArrowTargets();
    if (targets.empty()) {
        // Shown without an object: no outline is drawn, and a later call chooses a target as soon
        // as there is one.
        shown = true;
        focusObject.Reset();
        return wasHidden;
    }
    // Nearest to where the focus was last, so that a refreshed board keeps its place.
    const Target* best = &targets.front();
    // A rectangle without width gives no place to measure from, so the first target in the list is
    // taken.
    if (lastRect.Width > 0.0f) {
        float bestDistance = std::numeric_limits<float>::max();
        for (const Target& t : targets) {
            const float d = Vector2::Distance(t.Centre(), lastRect.Center());
            if (d < bestDistance) {
                bestDistance = d;
                best = &t;
            }
        }
    }
    Focus(*best);
    return wasHidden;
}

// Moves to the target with the lowest score in the arrow's direction, or stays where it is when
// nothing lies that way.
void KeyboardPlay::Arrow(Vector2 direction) {
    if (Reveal()) {
        return;
    }
    std::optional<Target> current = Focused();
    if (!current) {
        return;
    }
    if (current->What == Target::Kind::Control && !Carrying()) {
        // Left and Right change a focused slider instead of leaving it, by 1 on a range from 0 to
        // 10. Up and Down move the focus on as usual.
        if (Engine::Slider* slider = current->Object->GetComponent<Engine::Slider>();
            slider != nullptr && direction.Y == 0.0f) {
            slider->SetValue(slider->Value() +
                             direction.X * SLIDER_STEP * (slider->MaxValue() - slider->MinValue()));
            return;
        }
    }
    const Vector2 from = current->Centre();
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    std::vector<Target> targets = ArrowTargets();
    for (const Target& t : targets) {
        if (t.Object.Get() == current->Object.Get()) {
            continue;
        }
        const Vector2 d = t.Centre() - from;
        const float along = d.X * direction.X + d.Y * direction.Y;
        // The candidate's centre must lie more than half a unit ahead; this drops targets behind
        // the focus and those level with it across the arrow.
        if (along <= 0.5f) {
            continue;
        }
        // Sideways is the gap between the two rectangles across the arrow: none while they
        // overlap, so that a row or a column is followed even where its things are not aligned.
        const bool horizontal = direction.Y == 0.0f;
        const float gap =
            horizontal
                ? std::max({0.0f, t.Screen.Y - current->Screen.YMax(), current->Screen.Y - t.Screen.YMax()})
                : std::max({0.0f, t.Screen.X - current->Screen.XMax(), current->Screen.X - t.Screen.XMax()});
        // The second part is the centre's offset across the arrow. Going right between targets 40
        // high, one 100 ahead and 60 up leaves a gap of 20, so sideways is 80 and the score 100 +
        // 2 * 80 = 260. One 200 ahead and only 10 up overlaps, scores 200 and wins although it is
        // further away.
        const float sideways = gap > 0.0f ? gap + std::fabs(d.X * direction.Y - d.Y * direction.X) : 0.0f;
        const float score = along + SIDEWAYS_WEIGHT * sideways;
        // On equal scores the earlier target in the list stays.
        if (score < bestScore) {
            bestScore = score;
            best = &t;
        }
    }
    if (best != nullptr) {
        Focus(*best);
    }
}

void KeyboardPlay::Tab(bool backwards) {
    std::vector<Target> order = TabOrder();
    if (order.empty()) {
        return;
    }
    // Used when the focus is hidden or on something outside the Tab order, such as a card:
    // forwards starts at the first control, backwards at the last.
    std::size_t index = backwards ? order.size() - 1 : 0;
    if (shown && focusObject) {
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (order[i].Object.Get() == focusObject.Get()) {
                // Wraps at both ends. Adding the size before subtracting keeps the unsigned index
                // from going below zero: of 4 controls, backwards from 0 gives (0 + 4 - 1) % 4 =
                // 3.
                index = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
                break;
            }
        }
    }
    Focus(order[index]);
}

// Sends a tap to the button's centre instead of calling its action, so a shortcut goes the way a
// pointer's tap does. A null or covered button gives false, which lets callers with a list try the
// next one.
bool KeyboardPlay::Press(Engine::Button* button) {
    if (button == nullptr || !Reachable(button->Object(), ScreenRect(button->Transform()))) {
        return false;
    }
    return GetScene().Events().Tap(ScreenRect(button->Transform()).Center());
}

// Without a focus the default buttons are tried in order and the first that takes the tap ends the
// press. If none does, the press only brings the focus up and activates nothing.
void KeyboardPlay::Activate() {
    std::optional<Target> current = Focused();
    if (!current) {
        for (const auto& ref : DefaultButtons) {
            if (Press(ref.Get())) {
                return;
            }
        }
        Reveal();
        return;
    }
    // A tap would land at the middle of the slider whatever its value; the arrows are its control.
    if (current->Object->GetComponent<Engine::Slider>() != nullptr) {
        return;
    }
    GetScene().Events().Tap(current->Centre());
}

// Chooses where a carried run is held over a stack. The point has to lie inside the stack's own
// rectangle, so the first that fits is taken: near the top of the last resting card, then that
// card's centre, then the centre of the empty slot.
Vector2 KeyboardPlay::DropPoint(View::CardStackView& stack) {
    const Rect area = ScreenRect(stack.RT());
    Vector2 point = SlotRect(stack.RT()).Center();
    {
        if (View::CardView* top = RestingTop(stack)) {
            const Rect r = ScreenRect(top->RootRect());
            // A little below the top card's corner, as a hand would hold the run over it.
            const Vector2 below{r.Center().X, r.YMax() - r.Height * 0.3f};
            // For a card from Y 100 to 240 this is 240 - 0.3 * 140 = 198.
            if (area.Contains(below)) {
                point = below;
            } else if (area.Contains(r.Center())) {
                point = r.Center();
            }
        }
    }
    return point;
}

// Lifts the focused card through its own drag handler with a pointer event built here. With
// anything but a card focused, the key only makes sure that a focus is shown.
void KeyboardPlay::PickUp() {
    std::optional<Target> current = Focused();
    Quorvel::Manager::GameManager* manager = Manager.Get();
    if (!current || current->What != Target::Kind::Card || manager == nullptr) {
        Reveal();
        return;
    }
    View::CardView* card = current->Card.Get();
    // A locked board or a card already held, by a pointer for instance, must not get a second
    // drag.
    if (card == nullptr || !card->Draggable() || manager->IsLocked() || manager->IsCardHeld()) {
        return;
    }
    // Held at the middle of its visible part, as a finger would.
    Engine::PointerEventData data;
    data.Position = current->Centre();
    data.PressPosition = current->Centre();
    data.Dragging = true;
    data.Hit = &card->Object();
    card->OnBeginDrag(data);
    // The card may refuse the drag, so the carry is recorded only once the card says it is being
    // dragged.
    if (!card->IsDragged()) {
        return;
    }
    // From here on Carrying is true and ArrowTargets lists stacks, which the search for the home
    // stack below relies on.
    carried = card;
    carryPoint = current->Centre();
    if (BackRouter* router = Router.Get()) {
        carryHandler = router->Push(*this, [this] {
            // The router has taken this handler off before calling it, so the id is cleared first
            // and EndCarry has nothing left to remove. If the drag is already over, false passes
            // the press on to the next handler.
            carryHandler = 0;
            if (!Carrying()) {
                return false;
            }
            CancelCarry();
            return true;
        });
    }
    // The focus goes to the stack the run came from: the first destination.
    if (View::CardStackView* home = current->Stack.Get()) {
        for (const Target& t : ArrowTargets()) {
            if (t.Object.Get() == &home->Object()) {
                Focus(t);
                return;
            }
        }
    }
    // Reached when the run's stack is not a destination, as with the draw pile; the destination
    // nearest to the last focus is taken instead.
    Reveal();
}

void KeyboardPlay::Drop() {
    FinishCarry(false);
}

void KeyboardPlay::CancelCarry() {
    FinishCarry(true);
}

// Ends the drag at the last drop point, as a drop or as a cancelled one. Without a carried run it
// does nothing, so Update can call it on every pointer press.
void KeyboardPlay::FinishCarry(bool cancelled) {
    View::CardView* card = carried.Get();
    if (card == nullptr) {
        return;
    }
    Engine::PointerEventData data;
    data.Position = carryPoint;
    data.Dragging = true;
    data.Cancelled = cancelled;
    // The carry is cleared before the card handles the end of the drag, so whatever that sets off
    // finds no run carried and no handler of it on the router. The local `card` is what remains to
    // finish with.
    EndCarry();
    card->OnEndDrag(data);
    // The focus stays with the run, wherever it now lies.
    focusObject = &card->Object();
}

// Forgets the run and takes its back handler off, but does not end the card's drag. That makes it
// fit for a drag that has already ended elsewhere; FinishCarry ends the drag itself.
void KeyboardPlay::EndCarry() {
    carried.Reset();
    if (carryHandler != 0) {
        if (BackRouter* router = Router.Get()) {
            router->Remove(carryHandler);
        }
        carryHandler = 0;
    }
}

// Keeps one handler on the router as long as at least one of the back buttons can be reached, so
// that back presses such a button. It is checked every frame, and the handler's place in the stack
// dates from the frame in which a button was first found.
void KeyboardPlay::UpdateBackHandler() {
    BackRouter* router = Router.Get();
    if (router == nullptr) {
        return;
    }
    bool any = false;
    for (const auto& ref : BackButtons) {
        if (Engine::Button* b = ref.Get();
            b != nullptr && Reachable(b->Object(), ScreenRect(b->Transform()))) {
            any = true;
        }
    }
    if (any && (popupHandler == 0 || !router->Holds(popupHandler))) {
        popupHandler = router->Push(*this, [this] {
            // The router has already popped this handler. If a back button can still be reached
            // after the press, the next Update pushes a new one.
            popupHandler = 0;
            for (const auto& ref : BackButtons) {
                // The list's order decides when several back buttons can be reached: the first
                // that takes the tap wins.
                if (Press(ref.Get())) {
                    return true;
                }
            }
            return false;
        });
    } else if (!any && popupHandler != 0) {
        router->Remove(popupHandler);
        popupHandler = 0;
    }
}

void KeyboardPlay::Update() {
    Engine::Input& input = GetScene().GetInput();
    // The drag was ended elsewhere (a new game, the card hidden): the carry is over.
    if (carried && !Carrying()) {
        EndCarry();
    }
    // A pointer press takes over from the keys: it hides the focus and cancels a carried run
    // before any key of this frame is looked at.
    for (const Engine::PointerSample& sample : input.Samples()) {
        if (sample.What == Engine::PointerSample::Phase::Down) {
            shown = false;
            CancelCarry();
        }
    }
    if (!BackButtons.empty()) {
        UpdateBackHandler();
    }
    const bool ctrl = (input.ModifiersOf(Key::Z) & Engine::CTRL_HELD) != 0;
    // One chain, so at most one branch acts in a frame. Its order matters: arrows, Return, Space
    // and M stand above the empty carrying branch because they also work on a carried run, and
    // that branch keeps the keys below it from acting during a carry.
    if (input.GetKeyDown(Key::Left)) {
        Arrow({-1.0f, 0.0f});
    } else if (input.GetKeyDown(Key::Right)) {
        Arrow({1.0f, 0.0f});
    } else if (input.GetKeyDown(Key::Up)) {
        Arrow({0.0f, 1.0f});
    } else if (input.GetKeyDown(Key::Down)) {
        Arrow({0.0f, -1.0f});
    } else if (input.GetKeyDown(Key::Return) || input.GetKeyDown(Key::Space)) {
        if (Carrying()) {
            Drop();
        } else {
            Activate();
        }
    } else if (input.GetKeyDown(Key::M)) {
        if (Carrying()) {
            Drop();
        } else {
            PickUp();
        }
    } else if (Carrying()) {
        // While a run is carried only the arrows, a drop and back act.
    } else if (input.GetKeyDown(Key::Tab)) {
        Tab((input.ModifiersOf(Key::Tab) & Engine::SHIFT_HELD) != 0);
    } else if (input.GetKeyDown(Key::N)) {
        Press(NewGameButton.Get());
    } else if (input.GetKeyDown(Key::U) || input.GetKeyDown(Key::Backspace) ||
               (input.GetKeyDown(Key::Z) && ctrl)) {
        Press(UndoButton.Get());
    } else if (input.GetKeyDown(Key::H)) {
        Press(HintButton.Get());
    } else if (input.GetKeyDown(Key::S)) {
        for (const auto& ref : StockButtons) {
            if (Press(ref.Get())) {
                break;
            }
        }
    }
    DrawOutline();
}

void KeyboardPlay::DrawOutline() {
    Engine::Image* outline = Outline.Get();
    if (outline == nullptr) {
        return;
    }
    std::optional<Target> current = shown ? Focused() : std::nullopt;
    if (!current && shown && Carrying()) {
        current = std::nullopt;
    }
    const bool visible = current.has_value();
    if (outline->Object().ActiveSelf() != visible) {
        outline->Object().SetActive(visible);
    }
    if (!visible) {
        return;
    }
    // Refreshed in every frame that shows the outline, so it follows a moving target and tells
    // Reveal where to look once the target is gone.
    lastRect = current->Screen;
    Engine::RectTransform& rect = outline->Transform();
    Engine::RectTransform* parent = rect.Parent();
    if (parent == nullptr) {
        return;
    }
    const Rect r = current->Screen;
    Vector2 lo;
    Vector2 hi;
    // Both corners, widened by the margin, are converted into the parent's space, where the
    // outline's position is set. Corners at (-60, 20) and (40, 80) put it at (-10, 50) with a size
    // of 100 by 60. If either conversion fails, it keeps its place.
    if (Engine::RectUtility::ScreenPointToLocalPointInRectangle(
            *parent, {r.X - OUTLINE_MARGIN, r.Y - OUTLINE_MARGIN}, lo) &&
        Engine::RectUtility::ScreenPointToLocalPointInRectangle(
            *parent, {r.XMax() + OUTLINE_MARGIN, r.YMax() + OUTLINE_MARGIN}, hi)) {
        rect.SetLocalPosition({(lo.X + hi.X) * 0.5f, (lo.Y + hi.Y) * 0.5f});
        rect.SetSizeDelta({hi.X - lo.X, hi.Y - lo.Y});
    }
}

void KeyboardPlay::OnDestroy() {
    // Takes the carry's handler off the router, whose callback uses this object.
    EndCarry();
}

} // namespace Quorvel::UI
