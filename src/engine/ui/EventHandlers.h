#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

class SceneObject;

// What a pointer event tells its handler. Positions are screen pixels, origin bottom left.
struct PointerEventData {
    Vector2 Position;      // where the pointer is now
    Vector2 PressPosition; // where it went down
    Vector2 Delta;         // movement since the previous event of this press
    Ref<SceneObject> Hit;  // the object whose graphic was under the pointer at the press
    bool Dragging = false;
    // The press ended without a release (the window lost the focus, or its release was lost):
    // an end of drag with this set is a drop outside any target.
    bool Cancelled = false;
};

// Handler interfaces: a component that implements one receives that event when it is the nearest
// active and enabled handler up the hierarchy from the graphic under the pointer. Handlers are
// called during the frame's event step; they may change the scene freely.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that got the press, at the release (also after a drag).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Press and release on the same handler without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// Sent once, when the pointer has moved past the drag threshold, to the components of the
// drag target (the nearest IDragHandler) that implement it.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

// Marks the drag target; called for every pointer movement of the drag (the first right after
// OnBeginDrag).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

// Sent at the release that ends a drag. No click follows a drag.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

} // namespace Engine
