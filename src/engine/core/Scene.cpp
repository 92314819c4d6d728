/*
 * Owns the tree of scene objects and takes their behaviours through waking, starting, updating and
 * destruction. Most changes take effect in two steps: a call sets a dirty flag or queues a weak
 * handle, and a later step of Frame, or the end of a build, consumes it. Frame fixes the order:
 * clock, screen, input, starts, updates, routines, delayed calls, removals, layout. Hooks may
 * create, move or remove objects at nearly any point, so handles are tested again after each hook
 * and queues are swapped out before they are walked. The draw list is rebuilt only when asked for
 * after a structure change.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TaskRunner.h"
#include "engine/core/Template.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "platform/Log.h"

namespace Engine {

namespace {

// Depth first, an object's own behaviours before those of its children, inactive objects included.
// Handles are collected rather than pointers because the callers run hooks while walking the list,
// and a hook may destroy a later entry.
void CollectBehaviours(SceneObject& object, std::vector<Ref<Behaviour>>& out) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (Behaviour* b = object.ComponentAt(i).AsBehaviour()) {
            out.emplace_back(b);
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectBehaviours(object.Child(i), out);
    }
}

// An object is tested before its children, and a child's whole subtree before the next child, so
// the first match in tree order wins when names repeat.
SceneObject* FindIn(SceneObject& object, std::string_view name) {
    if (object.Name() == name) {
        return &object;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (SceneObject* found = FindIn(object.Child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

Scene::Scene() = default;

Scene::~Scene() {
    // Set before any hook runs: from here on Destroy does nothing and an added behaviour is not
    // awoken.
    tearingDown = true;
    std::vector<Ref<Behaviour>> all;
    for (auto& root : roots) {
        CollectBehaviours(*root, all);
    }
    // Every OnDisable runs before the first OnDestroy, so the whole tree still exists while
    // behaviours let go of each other.
    for (auto& ref : all) {
        if (Behaviour* b = ref.Get(); b != nullptr && b->live) {
            b->live = false;
            b->OnDisable();
        }
    }
    for (auto& ref : all) {
        // A behaviour that never woke gets no OnDestroy. Setting the mark before the call also
        // keeps Refresh from enabling it again.
        if (Behaviour* b = ref.Get(); b != nullptr && b->awoken && !b->destroyed) {
            b->destroyed = true;
            b->OnDestroy();
        }
    }
    for (auto& ref : all) {
        if (Behaviour* b = ref.Get()) {
            routines.StopAll(*b);
            invokes.CancelAll(*b);
        }
    }
    // Objects created by the hooks above go too; their own hooks do not run.
    while (!roots.empty()) {
        roots.pop_back();
    }
}

TaskRunner& Scene::Tasks() {
    return tasks != nullptr ? *tasks : TaskRunner::Inline();
}

TextRasterizer& Scene::Text() {
    if (!text) {
        text = std::make_unique<TextRasterizer>();
    }
    return *text;
}

SceneObject& Scene::CreateObject(std::string_view name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, name));
    SceneObject& created = *object;
    ++objectCount;
    if (parent != nullptr) {
        // A child takes over its parent's state at once: made under an inactive parent it starts
        // inactive, and made under a doomed one it counts as doomed too.
        created.parent = parent;
        created.activeInHierarchy = parent->activeInHierarchy;
        created.destroyPending = parent->destroyPending;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    MarkStructureChanged();
    MarkLayoutDirty(created);
    return created;
}

SceneObject& Scene::Instantiate(const Template& from, SceneObject* parent) {
    // Spans the whole copy, so behaviours wake only once the tree is complete and can find their
    // siblings and children. Inside an outer build they wait for that one to end.
    BuildScope scope(*this);
    SceneObject& root = CreateObject(from.Name(), parent);
    from.Build(root);
    return root;
}

// Only marks and queues; the object stays valid until FlushDestroyed. The pending mark covers the
// whole subtree, while destroyRequested is set on this object alone and stops it from being queued
// twice.
void Scene::Destroy(SceneObject& object) {
    if (object.destroyRequested || tearingDown) {
        return;
    }
    object.destroyRequested = true;
    object.SetDestroyPendingRecursive(true);
    destroyObjects.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (&component == &component.Object().Transform()) {
        Platform::Log::Error(
            "Engine.Scene.Destroy - a rectangle cannot be removed, destroy its object instead : " +
            component.Object().Name());
        return;
    }
    if (component.destroyRequested || tearingDown) {
        return;
    }
    component.destroyRequested = true;
    destroyComponents.emplace_back(&component);
}

void Scene::MarkStructureChanged() {
    updateListDirty = true;
    drawListDirty = true;
    renderDirty = true;
}

void Scene::MarkLayoutDirty(SceneObject& object) {
    if (layoutRunning) {
        return;
    }
    // The mark is kept on the root, so many changes in one tree cost a single rebuild of that
    // tree.
    object.Root().layoutDirty = true;
    anyLayoutDirty = true;
}

void Scene::OnComponentAdded(SceneObject& object, Component& component) {
    MarkStructureChanged();
    MarkLayoutDirty(object);
    Behaviour* b = component.AsBehaviour();
    if (b == nullptr || tearingDown) {
        return;
    }
    // During a build the object may still lack components or children that Awake looks for, so
    // waking is left to EndBuild. Outside a build an active object's behaviour wakes at once; an
    // inactive one's waits until OnActivityChanged.
    if (buildDepth > 0) {
        b->awakePending = true;
        pendingAwake.emplace_back(b);
        return;
    }
    if (object.activeInHierarchy) {
        Awaken(*b);
    }
}

void Scene::EndBuild() {
    // Only the end of the outermost build wakes anything. The depth is already 0 when the hooks
    // run, so behaviours they add wake straight away.
    if (--buildDepth > 0) {
        return;
    }
    while (!pendingAwake.empty()) {
        std::vector<Ref<Behaviour>> batch;
        // Awake may open and end a build of its own, which fills and drains pendingAwake; walking
        // a separate batch keeps this loop's iterators valid.
        batch.swap(pendingAwake);
        for (auto& ref : batch) {
            Behaviour* b = ref.Get();
            if (b == nullptr) {
                continue;
            }
            b->awakePending = false;
            // A behaviour on an inactive object drops out of the queue here. With awakePending
            // cleared, OnActivityChanged can wake or queue it when the object is activated.
            if (!b->awoken && !b->destroyed && b->Object().ActiveInHierarchy()) {
                Awaken(*b);
            }
        }
    }
}

void Scene::Awaken(Behaviour& behaviour) {
    // Set before the call, so that a hook which switches its own object off and on leads to
    // Refresh and not to a second Awake.
    behaviour.awoken = true;
    Ref<Behaviour> keep(&behaviour);
    behaviour.Awake();
    if (keep) {
        Refresh(behaviour);
    }
}

// Compares the wanted state with the current one, so repeated calls do nothing and OnEnable and
// OnDisable alternate. The new state is stored before the hook, so a nested call sees it.
void Scene::Refresh(Behaviour& b) {
    bool want = b.awoken && b.enabled && !b.destroyed && b.Object().ActiveInHierarchy();
    if (want == b.live) {
        return;
    }
    b.live = want;
    if (want) {
        // Queued at most once: enabled, disabled and enabled again before the next frame, a
        // behaviour still has one entry and gets one Start.
        if (!b.started && !b.startQueued) {
            b.startQueued = true;
            pendingStart.emplace_back(&b);
        }
        b.OnEnable();
    } else {
        b.OnDisable();
    }
}

// Updates the flags and collects behaviours without running a hook, so the first hook already sees
// the whole subtree in its new state. Example: a child with activeSelf false under a parent being
// switched on stays false, and the walk stops there.
void Scene::UpdateActivity(SceneObject& object, bool parentActive, std::vector<Ref<Behaviour>>& changed) {
    bool now = parentActive && object.activeSelf;
    if (now == object.activeInHierarchy) {
        return; // nothing below changes either
    }
    object.activeInHierarchy = now;
    for (auto& component : object.components) {
        if (Behaviour* b = component->AsBehaviour()) {
            changed.emplace_back(b);
        }
    }
    for (auto& child : object.children) {
        UpdateActivity(*child, now, changed);
    }
}

void Scene::OnActivityChanged(SceneObject& top) {
    // A hook called below may change activity again: each nesting level has a buffer of its own,
    // kept for the next call (pooled objects are activated and deactivated all the time).
    if (activityDepth == activityBuffers.size()) {
        activityBuffers.push_back(std::make_unique<std::vector<Ref<Behaviour>>>());
    }
    // The reference outlives nested calls that grow activityBuffers, because each buffer sits
    // behind its own pointer and does not move.
    std::vector<Ref<Behaviour>>& changed = *activityBuffers[activityDepth];
    // Gives the level back on every way out, a throwing hook included. Clearing keeps the buffer's
    // capacity for the next call.
    struct Level {
        std::size_t& Depth;
        std::vector<Ref<Behaviour>>& Buffer;
        ~Level() {
            Buffer.clear();
            --Depth;
        }
    };
    ++activityDepth;
    Level level{activityDepth, changed};
    bool parentActive = top.parent == nullptr || top.parent->activeInHierarchy;
    UpdateActivity(top, parentActive, changed);
    MarkStructureChanged();
    MarkLayoutDirty(top);
    for (auto& ref : changed) {
        Behaviour* b = ref.Get();
        if (b == nullptr || b->destroyed) {
            continue;
        }
        // Read again for each behaviour, since an earlier hook in this loop may have switched the
        // object back.
        if (b->Object().ActiveInHierarchy()) {
            if (b->awoken) {
                Refresh(*b);
            } else if (buildDepth > 0) {
                if (!b->awakePending) {
                    b->awakePending = true;
                    pendingAwake.push_back(ref);
                }
            } else {
                Awaken(*b);
            }
        } else {
            Refresh(*b);
            // OnDisable may have destroyed the behaviour, hence the second look. Only routines are
            // stopped here; delayed calls stay in their queue.
            if (Behaviour* still = ref.Get()) {
                routines.StopAll(*still);
            }
        }
    }
}

// The tree that was left needs a layout as well as the one joined. When the moved object was
// itself the root, the second mark covers it. Activity is worked out again because the new parent
// may differ from the old one.
void Scene::OnHierarchyChanged(SceneObject& moved, SceneObject* oldRoot) {
    MarkStructureChanged();
    if (oldRoot != nullptr && oldRoot != &moved) {
        MarkLayoutDirty(*oldRoot);
    }
    MarkLayoutDirty(moved);
    OnActivityChanged(moved);
}

void Scene::Frame() {
    clock.Advance();
    // A request lasts for one frame only: whoever still needs a timed frame asks again during this
    // one.
    requestedFrame = -1.0;
    if (screen.Version() != appliedScreenVersion) {
        ApplyScreenToCanvases();
    }
    input.BeginFrame();
    if (!input.Samples().empty()) {
        events.Process(input.Samples());
    }
    RunStarts();
    RunUpdates();
    routines.Tick();
    invokes.Tick();
    // After all hooks of the frame, so that objects destroyed in any of them are still valid until
    // here, and before the layout, which then places only what remains.
    FlushDestroyed();
    RunLayout();
}

void Scene::ApplyScreenToCanvases() {
    appliedScreenVersion = screen.Version();
    for (auto& root : roots) {
        if (Canvas* canvas = root->GetComponent<Canvas>()) {
            canvas->ApplyScreen();
        }
    }
    renderDirty = true;
}

void Scene::RunStarts() {
    if (pendingStart.empty()) {
        return;
    }
    // A Start that enables further behaviours queues them in the emptied list, for the next frame.
    // Both vectors keep their capacity from frame to frame.
    startScratch.swap(pendingStart);
    for (auto& ref : startScratch) {
        Behaviour* b = ref.Get();
        if (b == nullptr) {
            continue;
        }
        b->startQueued = false;
        if (b->started || b->destroyed || !b->live || b->IsDestroyPending()) {
            continue; // an inactive one is queued again when it is next enabled
        }
        b->started = true;
        b->Start();
    }
    startScratch.clear();
}

void Scene::RebuildUpdateList() {
    updateListDirty = false;
    updateList.clear();
    struct Walk {
        static void Visit(SceneObject& object, std::vector<Behaviour*>& out) {
            if (!object.ActiveInHierarchy()) {
                return;
            }
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                Behaviour* b = object.ComponentAt(i).AsBehaviour();
                if (b != nullptr && b->hasUpdate) {
                    out.push_back(b);
                }
            }
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                Visit(object.Child(i), out);
            }
        }
    };
    for (auto& root : roots) {
        Walk::Visit(*root, updateList);
    }
}

void Scene::RunUpdates() {
    if (updateListDirty) {
        RebuildUpdateList();
    }
    // The list is not rebuilt while it is walked: a change made by an Update only sets the dirty
    // flag, so new behaviours join next frame. The tests skip those switched off or doomed earlier
    // in the same pass. The plain pointers hold because Destroy only queues.
    for (Behaviour* b : updateList) {
        if (b->live && b->started && b->hasUpdate && !b->IsDestroyPending()) {
            b->Update();
        }
    }
}

void Scene::RebuildDrawList() {
    drawListDirty = false;
    drawList.clear();
    canvasScratch.clear();
    for (auto& root : roots) {
        if (root->ActiveInHierarchy()) {
            if (Canvas* canvas = root->GetComponent<Canvas>()) {
                canvasScratch.push_back(canvas);
            }
        }
    }
    // Stable, so canvases of equal order keep the order of their roots: A, B, C with orders 1, 0,
    // 1 become B, A, C.
    std::stable_sort(canvasScratch.begin(), canvasScratch.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    struct Walk {
        static void Visit(SceneObject& object, Canvas* canvas, std::vector<DrawItem>& out) {
            if (!object.ActiveInHierarchy()) {
                return;
            }
            for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
                if (Graphic* g = object.ComponentAt(i).AsGraphic()) {
                    out.push_back({g, canvas});
                }
            }
            for (std::size_t i = 0; i < object.ChildCount(); ++i) {
                Visit(object.Child(i), canvas, out);
            }
        }
    };
    for (Canvas* canvas : canvasScratch) {
        Walk::Visit(canvas->Object(), canvas, drawList);
    }
}

// The reference is to the scene's own list, which the next rebuild refills.
const std::vector<DrawItem>& Scene::DrawList() {
    if (drawListDirty) {
        RebuildDrawList();
    }
    return drawList;
}

// Reading clears the flag, so a change is reported to one call only.
bool Scene::TakeRenderDirty() {
    bool was = renderDirty;
    renderDirty = false;
    return was;
}

bool Scene::WantsNextFrame() const {
    return !pendingStart.empty() || routines.WantsNextFrame() || !destroyObjects.empty() ||
           !destroyComponents.empty() || input.HasPending();
}

// Negative means no timer. Example: -1, 4.0 and 2.5 give 2.5.
double Scene::EarliestTimer() const {
    double earliest = -1.0;
    for (double at : {routines.EarliestWake(), invokes.EarliestDue(), requestedFrame}) {
        if (at >= 0.0 && (earliest < 0.0 || at < earliest)) {
            earliest = at;
        }
    }
    return earliest;
}

// The earliest request wins: 5, then 3, then 4 leaves 3. Negative times are ignored.
void Scene::RequestFrameAt(double time) {
    if (time >= 0.0 && (requestedFrame < 0.0 || time < requestedFrame)) {
        requestedFrame = time;
    }
}

void Scene::FlushDestroyed() {
    // Repeated until both queues are empty, because OnDisable and OnDestroy may destroy more.
    // Objects go first; a queued component that went with its object then has an empty handle and
    // is skipped.
    while (!destroyObjects.empty() || !destroyComponents.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(destroyComponents);
        std::vector<Ref<SceneObject>> objects;
        objects.swap(destroyObjects);
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) {
                DestroyObjectNow(*o);
            }
        }
        for (auto& ref : components) {
            if (Component* c = ref.Get()) {
                DestroyComponentNow(*c);
            }
        }
    }
}

void Scene::DestroyObjectNow(SceneObject& object) {
    Ref<SceneObject> keep(&object);
    std::vector<Ref<Behaviour>> all;
    CollectBehaviours(object, all);
    // Marked first, so that nothing in the doomed tree wakes up again from another's hook.
    for (auto& ref : all) {
        // No hook has run since the list was collected, so every handle is still alive and needs
        // no test.
        ref->destroyed = true;
    }
    // A hook may move objects out of the tree before it goes (a pool taking back the instances
    // lent into it): those get no further hooks and leave alive, so that they can be used again.
    auto inside = [&keep](const Behaviour& b) {
        const SceneObject* root = keep.Get();
        return root != nullptr && (&b.Object() == root || b.Object().IsChildOf(*root));
    };
    for (auto& ref : all) {
        if (Behaviour* b = ref.Get(); b != nullptr && b->live && inside(*b)) {
            b->live = false;
            b->OnDisable();
        }
    }
    for (auto& ref : all) {
        if (Behaviour* b = ref.Get(); b != nullptr && b->awoken && inside(*b)) {
            b->OnDestroy();
        }
    }
    for (auto& ref : all) {
        Behaviour* b = ref.Get();
        if (b == nullptr) {
            continue;
        }
        if (inside(*b)) {
            routines.StopAll(*b);
            invokes.CancelAll(*b);
        } else {
            // For a behaviour moved out in time: with the mark lifted, Refresh enables it again if
            // its new place is active.
            b->destroyed = false;
            Refresh(*b);
        }
    }
    SceneObject* still = keep.Get();
    if (still == nullptr) {
        return;
    }
    if (still->parent != nullptr) {
        MarkLayoutDirty(*still->parent);
    }
    // Looked up only now, because the hooks may have changed the object's parent or the order of
    // its siblings.
    auto& siblings = still->Siblings();
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [still](const auto& p) { return p.get() == still; });
    if (it != siblings.end()) {
        // Taken out of the list before it is freed, so that destructors never meet a half-erased
        // entry among the siblings.
        std::unique_ptr<SceneObject> doomed = std::move(*it);
        siblings.erase(it);
        doomed.reset();
    }
    MarkStructureChanged();
}

void Scene::DestroyComponentNow(Component& component) {
    Ref<Component> keep(&component);
    if (Behaviour* b = component.AsBehaviour()) {
        b->destroyed = true;
        if (b->live) {
            b->live = false;
            b->OnDisable();
        }
        // The handle is tested before b is touched: OnDisable may have freed the component,
        // leaving b dangling.
        if (keep && b->awoken) {
            b->OnDestroy();
        }
        if (keep) {
            routines.StopAll(*b);
            invokes.CancelAll(*b);
        }
    }
    Component* still = keep.Get();
    if (still == nullptr) {
        return;
    }
    SceneObject& object = still->Object();
    MarkLayoutDirty(object);
    auto it = std::find_if(object.components.begin(), object.components.end(),
                           [still](const auto& p) { return p.get() == still; });
    if (it != object.components.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        object.components.erase(it);
        doomed.reset();
    }
    MarkStructureChanged();
}

// Runs one piece per call, so the caller decides how much to do at a time; false means nothing was
// queued.
bool Scene::RunLaterWork() {
    if (later.empty()) {
        return false;
    }
    // Taken off first: the piece may queue more.
    std::function<void()> work = std::move(later.front());
    later.pop_front();
    work();
    return true;
}

void Scene::RunLayout() {
    if (!anyLayoutDirty) {
        return;
    }
    anyLayoutDirty = false;
    // Walked by index, which stays valid if the list of roots grows during a rebuild.
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->layoutDirty) {
            roots[i]->layoutDirty = false;
            LayoutRebuilder::ForceRebuildLayoutImmediate(roots[i]->Transform());
        }
    }
}

// Searches the trees in root order, inactive objects included, and may visit every object; null
// when no name matches.
SceneObject* Scene::Find(std::string_view name) const {
    for (const auto& root : roots) {
        if (SceneObject* found = FindIn(*root, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace Engine
