#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"

namespace Engine {

class Behaviour;
class Canvas;
class Component;
class Graphic;
class SceneObject;
class Template;
class TaskRunner;
class TextRasterizer;

// One graphic in drawing order, with the canvas it is drawn on.
struct DrawItem {
    Graphic* Item;
    Canvas* OnCanvas;
};

// Owns every scene object and runs the frame:
//   input -> pointer events -> Start of new behaviours -> Update in hierarchy order -> routines
//   -> due named calls -> destruction -> layout of dirty hierarchies.
// Rendering and presenting are the backend's (SceneRenderer, Host). The tree may change from any
// hook: the walks that call hooks work on lists taken before the calls, and destruction waits for
// the end of the frame.
class Scene {
public:
    Scene();
    // Disables and destroys every object (OnDisable, OnDestroy), then frees them.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object with a default rectangle, the last child of `parent` (a root when null).
    SceneObject& CreateObject(std::string_view name, SceneObject* parent = nullptr);
    // A fresh tree built by the template under `parent`; Awake and OnEnable run once it is built.
    SceneObject& Instantiate(const Template& from, SceneObject* parent = nullptr);
    // Removes the object and its subtree at the end of the frame (OnDisable, OnDestroy, then the
    // Refs to them read empty). Calling it again or on a child of a destroyed object does nothing.
    // An object that a hook of the tree moves out of it (a pooled instance given back from
    // OnDisable or OnDestroy) leaves alive: it gets no further hook and can be activated again.
    void Destroy(SceneObject& object);
    // Removes one component at the end of the frame. The rectangle cannot be removed (error line).
    void Destroy(Component& component);

    // Runs one frame (without rendering).
    void Frame();

    FrameClock& Clock() { return clock; }
    const FrameClock& Clock() const { return clock; }
    Screen& GetScreen() { return screen; }
    Input& GetInput() { return input; }
    EventSystem& Events() { return events; }
    // The text rasteriser the labels use, created on first use.
    TextRasterizer& Text();
    // Where the scene's builders run work on several threads: the host's runner while the scene
    // is built, a serial one otherwise (docs/threads.md).
    TaskRunner& Tasks();
    void SetTasks(TaskRunner* runner) { tasks = runner; }

    std::size_t RootCount() const { return roots.size(); }
    SceneObject& Root(std::size_t index) const { return *roots[index]; }
    // The first object of that name, depth first from the roots, or nullptr. For tests and tools.
    SceneObject* Find(std::string_view name) const;

    // --- for the renderer, the event system and the host
    // Graphics of the active hierarchies of enabled root canvases, in drawing order (canvases by
    // sort order, then depth first in sibling order).
    const std::vector<DrawItem>& DrawList();
    // True once after anything that can change the picture on screen.
    bool TakeRenderDirty();
    bool RenderDirty() const { return renderDirty; }
    // True when the last frame left work for the very next frame (a routine waiting a frame, a
    // behaviour to start, something to draw): the loop must not idle.
    bool WantsNextFrame() const;
    // The earliest clock time at which a routine or a delayed call is due, or a frame asked for
    // with RequestFrameAt; negative when none.
    double EarliestTimer() const;
    // Asks for a frame at clock time `time` even when nothing else is due (for an Update that
    // waits for time to pass). Holds for the current frame only: ask again each frame.
    void RequestFrameAt(double time);
    // The same for the very next frame (an Update that counts frame steps).
    void RequestNextFrame() { RequestFrameAt(clock.Time()); }
    // While held (a count), the window shows no frame: the scene is still putting its first
    // picture together. The host shows frames again at the latest after a second.
    void HoldPresentation() { ++presentationHolds; }
    void ReleasePresentation() { presentationHolds = presentationHolds > 0 ? presentationHolds - 1 : 0; }
    bool PresentationHeld() const { return presentationHolds > 0; }
    // Work the first picture does not need (pictures it does not show, sounds): the host runs it
    // on this thread, a piece at a time, once the first picture is on screen, where a frame leaves
    // time to spare or nothing moves. Whatever needs a piece sooner does it itself, so each piece
    // must find its work possibly done already, and hold only weak handles to scene objects.
    void Later(std::function<void()> work) { later.push_back(std::move(work)); }
    bool HasLaterWork() const { return !later.empty(); }
    // Runs the oldest piece; false when there was none.
    bool RunLaterWork();
    // Runs the layout of every hierarchy marked dirty (the frame does it after destruction).
    void RunLayout();
    // Asks the host to end the loop after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Number of objects alive, for tests.
    std::size_t ObjectCount() const { return objectCount; }

    // --- notifications from the engine's own classes
    void MarkRenderDirty() { renderDirty = true; }
    void MarkStructureChanged();
    void MarkLayoutDirty(SceneObject& object);
    bool LayoutRunning() const { return layoutRunning; }
    void SetLayoutRunning(bool running) { layoutRunning = running; }
    RoutineRunner& Routines() { return routines; }
    InvokeScheduler& Invokes() { return invokes; }
    void BeginBuild() { ++buildDepth; }
    void EndBuild();

private:
    friend class SceneObject;
    friend class Behaviour;

    void OnComponentAdded(SceneObject& object, Component& component);
    void OnActivityChanged(SceneObject& top);
    static void UpdateActivity(SceneObject& object, bool parentActive, std::vector<Ref<Behaviour>>& changed);
    void OnHierarchyChanged(SceneObject& moved, SceneObject* oldRoot);
    void Awaken(Behaviour& behaviour);
    void Refresh(Behaviour& behaviour);
    void RunStarts();
    void RunUpdates();
    void FlushDestroyed();
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RebuildUpdateList();
    void RebuildDrawList();
    void ApplyScreenToCanvases();

    FrameClock clock;
    RoutineRunner routines{clock};
    InvokeScheduler invokes{clock};
    Screen screen;
    Input input;
    EventSystem events{*this};
    std::unique_ptr<TextRasterizer> text;
    TaskRunner* tasks = nullptr;

    std::vector<std::unique_ptr<SceneObject>> roots;
    std::size_t objectCount = 0;
    std::deque<std::function<void()>> later;
    std::vector<Ref<Behaviour>> pendingAwake;
    std::vector<Ref<Behaviour>> pendingStart;
    std::vector<Ref<Behaviour>> startScratch;
    std::vector<Ref<SceneObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
    std::vector<Behaviour*> updateList;
    std::vector<DrawItem> drawList;
    std::uint64_t appliedScreenVersion = 0;
    int buildDepth = 0;
    std::vector<Canvas*> canvasScratch;
    // The behaviours whose activity changed, one buffer per nesting level of OnActivityChanged.
    std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>> activityBuffers;
    std::size_t activityDepth = 0;
    double requestedFrame = -1.0;
    int presentationHolds = 0;
    bool updateListDirty = true;
    bool drawListDirty = true;
    bool renderDirty = true;
    bool anyLayoutDirty = false;
    bool layoutRunning = false;
    bool tearingDown = false;
    bool quitRequested = false;
};

// Defers Awake and OnEnable of the components added while it lives until it ends, so that a
// builder can set their fields first (templates and the scene builder run inside one).
class BuildScope {
public:
    explicit BuildScope(Scene& scene) : scene(scene) { scene.BeginBuild(); }
    ~BuildScope() { scene.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    Scene& scene;
};

} // namespace Engine
