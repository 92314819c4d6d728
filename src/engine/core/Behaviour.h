#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

namespace Engine {

// A component with frame hooks, timed routines and named operations.
//
// Hook order for one behaviour: Awake, OnEnable, Start, Update (every frame), OnDisable, OnDestroy.
// Each frame runs: input, pointer events, Start of new behaviours, Update in hierarchy order,
// routines, due named calls, destruction, layout, render. No hook may delete anything itself:
// use Scene::Destroy, which waits for the end of the frame.
class Behaviour : public Component {
public:
    bool Enabled() const { return enabled; }
    // A disabled behaviour gets no Update (and runs OnDisable); its routines and delayed calls go on.
    void SetEnabled(bool value);
    // Enabled, awake and on an object that is active in the hierarchy: the state in which it gets
    // frame calls and pointer events.
    bool IsActiveAndEnabled() const { return live; }
    Behaviour* AsBehaviour() override { return this; }

    // --- timed routines
    // Runs `routine` now up to its first wait, then once per frame as its waits end. Refused with
    // a warning line on an inactive or destroyed object (nothing runs, an empty handle is returned).
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // --- named operations: what Invoke and animation events may call by name
    // Registers (or replaces) the operation called `name`.
    void RegisterOperation(std::string_view name, std::function<void()> operation);
    bool HasOperation(std::string_view name) const;
    // Calls it now; false (and a warning line) when no operation has that name.
    bool CallOperation(std::string_view name);
    // Calls it once after `delaySeconds` of frame time (at the earliest in the next frame's call
    // step when the delay is 0). An unknown name is a warning line and nothing is scheduled.
    void Invoke(std::string_view name, float delaySeconds);
    // Calls it after `delaySeconds`, then every `intervalSeconds` (at most once a frame).
    void InvokeRepeating(std::string_view name, float delaySeconds, float intervalSeconds);
    // Cancels the pending calls of that name (all names without an argument).
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // --- frame time
    float DeltaTime() const;
    double Time() const;
    std::int64_t FrameCount() const;

protected:
    Behaviour() = default;

    // True for components whose enabled state changes the layout (layout elements and groups).
    virtual bool AffectsLayout() const { return false; }

    // Once, when the behaviour first exists on an active object (at AddComponent, or when its build
    // scope ends, or at the object's first activation). Set up the behaviour's own state; other
    // objects may not have been awakened yet. A single-instance object decides here whether it
    // stays.
    virtual void Awake() {}
    // Each time it becomes active and enabled (right after Awake the first time).
    virtual void OnEnable() {}
    // Once, in the Start step of the first frame in which it is active and enabled, before its
    // first Update. Every object built with it has had its Awake by then.
    virtual void Start() {}
    // Every frame while active and enabled, in hierarchy order. Must not block; long actions are
    // routines. Behaviours that do not override it cost nothing per frame.
    virtual void Update();
    // Each time it stops being active and enabled, and before OnDestroy.
    virtual void OnDisable() {}
    // Once, when it is destroyed (only if it was awakened). Other objects destroyed in the same
    // frame may already be gone: reach them through Refs.
    virtual void OnDestroy() {}

private:
    friend class Scene;
    struct Operation {
        std::string Name;
        std::function<void()> Call;
    };

    bool enabled = true;
    bool awoken = false;
    bool awakePending = false;
    bool live = false;
    bool started = false;
    bool startQueued = false;
    bool hasUpdate = true;
    bool destroyed = false;
    std::vector<Operation> operations;
};

} // namespace Engine
