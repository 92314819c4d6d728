/*
 * Carries out much of a behaviour's work by passing calls on to its scene, through which it
 * reaches the routines, the delayed calls and the clock. The table of named operations is kept
 * here: RegisterOperation fills it, and Invoke, InvokeRepeating and CallOperation look names up in
 * it. A name must therefore be registered before it is scheduled or called.
 */
#include "engine/core/Behaviour.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "platform/Log.h"

namespace Engine {

void Behaviour::Update() {
    // Reached only by behaviours that do not override Update: they leave the per-frame list.
    hasUpdate = false;
}

void Behaviour::SetEnabled(bool value) {
    // Setting the value it already has returns early, so it causes no redraw, layout or refresh.
    if (enabled == value) {
        return;
    }
    enabled = value;
    Scene& scene = GetScene();
    scene.MarkRenderDirty();
    if (AffectsLayout()) {
        scene.MarkLayoutDirty(Object());
    }
    scene.Refresh(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    // Only the object's state counts here: a disabled behaviour on an active object can still
    // start a routine.
    if (destroyed || !Object().ActiveInHierarchy()) {
        Platform::Log::Warning(
            "Engine.Behaviour.StartRoutine - the object is inactive or destroyed, the routine "
            "does not run : " +
            Object().Name());
        return {};
    }
    return GetScene().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    if (handle) {
        GetScene().Routines().Stop(handle);
    }
}

void Behaviour::StopAllRoutines() {
    GetScene().Routines().StopAll(*this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return GetScene().Routines().IsRunning(handle);
}

void Behaviour::RegisterOperation(std::string_view name, std::function<void()> operation) {
    // Replacing in place keeps names unique, so the first match found elsewhere is the only one.
    for (Operation& op : operations) {
        if (op.Name == name) {
            op.Call = std::move(operation);
            return;
        }
    }
    operations.push_back({std::string(name), std::move(operation)});
}

bool Behaviour::HasOperation(std::string_view name) const {
    return std::any_of(operations.begin(), operations.end(),
                       [&](const Operation& op) { return op.Name == name; });
}

bool Behaviour::CallOperation(std::string_view name) {
    for (const Operation& op : operations) {
        // An operation registered with an empty function passes HasOperation but is skipped here,
        // so the call ends in the warning and returns false.
        if (op.Name == name && op.Call) {
            // A copy: the operation may register others and move the table.
            std::function<void()> call = op.Call;
            call();
            return true;
        }
    }
    Platform::Log::Warning("Engine.Behaviour.CallOperation - no operation of that name on " +
                           Object().Name() + " : " + std::string(name));
    return false;
}

void Behaviour::Invoke(std::string_view name, float delaySeconds) {
    if (!HasOperation(name)) {
        Platform::Log::Warning("Engine.Behaviour.Invoke - no operation of that name on " + Object().Name() +
                               " : " + std::string(name));
        return;
    }
    if (!destroyed) {
        GetScene().Invokes().Add(*this, name, delaySeconds, -1.0);
    }
}

void Behaviour::InvokeRepeating(std::string_view name, float delaySeconds, float intervalSeconds) {
    if (!HasOperation(name)) {
        Platform::Log::Warning("Engine.Behaviour.InvokeRepeating - no operation of that name on " +
                               Object().Name() + " : " + std::string(name));
        return;
    }
    if (!destroyed) {
        // A negative interval is raised to 0, which keeps it apart from the -1.0 that Invoke
        // passes for a single call.
        GetScene().Invokes().Add(*this, name, delaySeconds, std::max(0.0f, intervalSeconds));
    }
}

void Behaviour::CancelInvoke(std::string_view name) {
    GetScene().Invokes().Cancel(*this, name);
}

void Behaviour::CancelInvoke() {
    GetScene().Invokes().CancelAll(*this);
}

bool Behaviour::IsInvoking(std::string_view name) const {
    return GetScene().Invokes().IsPending(*this, name);
}

float Behaviour::DeltaTime() const {
    return GetScene().Clock().DeltaTime();
}

double Behaviour::Time() const {
    return GetScene().Clock().Time();
}

std::int64_t Behaviour::FrameCount() const {
    return GetScene().Clock().FrameCount();
}

} // namespace Engine
