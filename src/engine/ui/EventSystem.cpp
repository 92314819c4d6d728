/*
 * Runs pointer samples through the states of one press and calls the handlers concerned. Down
 * raycasts and stores the nearest down, click and drag handlers; Move, Up and Cancel work from
 * those stored refs, so a press stays with what it began on wherever the pointer goes. Handlers
 * may change the scene, so a ref is read again once other handlers have run. Up and Cancel finish
 * with Reset, which leaves the state ready for the next Down.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// The nearest active and enabled component implementing I, from `start` up the hierarchy.
template <class I> Component* FindHandler(SceneObject* start) {
    for (SceneObject* o = start; o != nullptr; o = o->Parent()) {
        for (std::size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            Behaviour* b = c.AsBehaviour();
            if (b != nullptr && b->IsActiveAndEnabled() && ComponentCast<I>::From(c) != nullptr) {
                return &c;
            }
        }
    }
    return nullptr;
}

// Calls `send` on every active and enabled component of `object` implementing I.
template <class I, class F> void SendToObject(SceneObject& object, F send) {
    // The ref turns null if a handler destroys the object, which ends the loop before the object
    // is touched again. The count is read on each pass because a handler may add or remove
    // components.
    Ref<SceneObject> keep(&object);
    for (std::size_t i = 0; keep && i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        Behaviour* b = c.AsBehaviour();
        if (b != nullptr && b->IsActiveAndEnabled()) {
            if (I* handler = ComponentCast<I>::From(c)) {
                send(*handler);
            }
        }
    }
}

} // namespace

Graphic* EventSystem::Raycast(Vector2 screen) {
    const std::vector<DrawItem>& items = scene.DrawList();
    // Walks from the last drawn item to the first, so the one on top wins. Testing before the
    // decrement lets the unsigned index stop at zero: three items give 2, 1, 0 and an empty list
    // gives no pass.
    for (std::size_t i = items.size(); i-- > 0;) {
        Graphic* g = items[i].Item;
        if (!g->RaycastTarget() || !g->IsActiveAndEnabled() || !items[i].OnCanvas->IsActiveAndEnabled()) {
            continue;
        }
        Vector2 local;
        if (g->Transform().InverseTransformPoint(screen, local) &&
            g->Transform().LocalRect().Contains(local)) {
            return g;
        }
    }
    return nullptr;
}

bool EventSystem::Tap(Vector2 screen) {
    // The flag stays set while the handlers of a press run, so a Tap made from inside one is
    // refused too.
    if (pressed) {
        return false;
    }
    Down(screen);
    Up(screen);
    return true;
}

void EventSystem::Process(const std::vector<PointerSample>& samples) {
    for (const PointerSample& s : samples) {
        switch (s.What) {
        case PointerSample::Phase::Down:
            Down(s.Position);
            break;
        case PointerSample::Phase::Move:
            Move(s.Position);
            break;
        case PointerSample::Phase::Up:
            Up(s.Position);
            break;
        case PointerSample::Phase::Cancel:
            Cancel();
            break;
        }
    }
}

void EventSystem::Reset() {
    pressed = false;
    dragging = false;
    downHandler.Reset();
    clickHandler.Reset();
    dragHandler.Reset();
    data = PointerEventData{};
}

void EventSystem::Down(Vector2 position) {
    if (pressed) {
        return;
    }
    // Has to come before `pressed` is set, since it clears that flag along with the old event
    // data.
    Reset();
    pressed = true;
    data.Position = position;
    data.PressPosition = position;
    Graphic* hit = Raycast(position);
    SceneObject* hitObject = hit != nullptr ? &hit->Object() : nullptr;
    data.Hit = hitObject;
    downHandler = FindHandler<IPointerDownHandler>(hitObject);
    clickHandler = FindHandler<IPointerClickHandler>(hitObject);
    dragHandler = FindHandler<IDragHandler>(hitObject);
    if (Component* c = downHandler.Get()) {
        dynamic_cast<IPointerDownHandler*>(c)->OnPointerDown(data);
    }
}

void EventSystem::Move(Vector2 position) {
    if (!pressed) {
        return;
    }
    // Short moves update Position too: with a press at x 100 and moves to 106 and 112, the default
    // threshold starts the drag at 112 with a Delta of 6, not 12.
    data.Delta = position - data.Position;
    data.Position = position;
    Component* drag = dragHandler.Get();
    if (drag == nullptr) {
        return;
    }
    if (!dragging) {
        if (Vector2::Distance(position, data.PressPosition) < dragThreshold) {
            return;
        }
        dragging = true;
        data.Dragging = true;
        SendToObject<IBeginDragHandler>(drag->Object(), [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
    }
    // OnBeginDrag may have destroyed or disabled the drag handler, so it is looked up afresh
    // before OnDrag.
    if (Component* still = dragHandler.Get()) {
        if (Behaviour* b = still->AsBehaviour(); b != nullptr && b->IsActiveAndEnabled()) {
            dynamic_cast<IDragHandler*>(still)->OnDrag(data);
        }
    }
}

void EventSystem::Up(Vector2 position) {
    if (!pressed) {
        return;
    }
    data.Delta = position - data.Position;
    data.Position = position;
    if (Component* down = downHandler.Get()) {
        SendToObject<IPointerUpHandler>(down->Object(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    if (dragging) {
        if (Component* drag = dragHandler.Get()) {
            SendToObject<IEndDragHandler>(drag->Object(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    } else if (Component* click = clickHandler.Get()) {
        Graphic* hit = Raycast(position);
        // Compares handlers, not graphics: a release over another child of the same button still
        // clicks.
        if (FindHandler<IPointerClickHandler>(hit != nullptr ? &hit->Object() : nullptr) == click) {
            dynamic_cast<IPointerClickHandler*>(click)->OnPointerClick(data);
        }
    }
    Reset();
}

void EventSystem::Cancel() {
    if (!pressed) {
        return;
    }
    // Position keeps its last known value, as a cancel brings none of its own.
    data.Delta = Vector2();
    data.Cancelled = true;
    if (Component* down = downHandler.Get()) {
        SendToObject<IPointerUpHandler>(down->Object(), [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    if (dragging) {
        if (Component* drag = dragHandler.Get()) {
            SendToObject<IEndDragHandler>(drag->Object(), [&](IEndDragHandler& h) { h.OnEndDrag(data); });
        }
    }
    Reset();
}

} // namespace Engine
