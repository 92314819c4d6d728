#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Input.h"

namespace Engine {

class Component;
class Graphic;
class Scene;
class SceneObject;

// Turns the pointer's samples into interface events. A press goes to the top-most raycast target
// under the pointer (reverse drawing order); a target with no handler, like a full-screen locker,
// swallows the press so that nothing beneath it reacts. A press and release on the same click
// handler is a click; a move past DragThreshold pixels with a drag handler under the press starts
// a drag instead. A cancelled press ends like a release that makes no click, and its end of drag
// says Cancelled.
class EventSystem {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10.0f;

    explicit EventSystem(Scene& scene) : scene(scene) {}

    float DragThreshold() const { return dragThreshold; }
    void SetDragThreshold(float pixels) { dragThreshold = pixels; }

    // The top-most graphic that is a raycast target under the screen point, or nullptr.
    Graphic* Raycast(Vector2 screen);
    bool IsPointerDown() const { return pressed; }
    bool IsDragging() const { return dragging; }

    // A press and release at one point with no movement between, exactly as a tap there makes
    // (keyboard play presses what has the focus so). Nothing while the pointer is held: false.
    bool Tap(Vector2 screen);

    // Called by the scene in the event step with this frame's samples.
    void Process(const std::vector<PointerSample>& samples);

private:
    void Down(Vector2 position);
    void Move(Vector2 position);
    void Up(Vector2 position);
    // A press that ends without a release: like a release, but no click and no drop target.
    void Cancel();
    void Reset();

    Scene& scene;
    float dragThreshold = DEFAULT_DRAG_THRESHOLD;
    bool pressed = false;
    bool dragging = false;
    PointerEventData data;
    Ref<Component> downHandler;
    Ref<Component> clickHandler;
    Ref<Component> dragHandler;
};

} // namespace Engine
