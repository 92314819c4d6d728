#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/Services.h"

namespace EngineTest {

// A scene on a fixed step of 1/60 s with a 1080 x 1920 screen (scale factor 1 for canvases).
struct FixedScene {
    static constexpr double STEP = 1.0 / 60.0;
    Engine::Scene Scene;
    FixedScene() {
        Scene.Clock().SetFixedStep(STEP);
        Scene.GetScreen().SetSize(1080, 1920);
    }
    ~FixedScene() { Platform::Services::Reset(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Scene.Frame();
        }
    }
    // A root canvas object.
    Engine::SceneObject& MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        Engine::SceneObject& o = Scene.CreateObject(name);
        o.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
        return o;
    }
    // A rectangle with point anchors at the parent's bottom-left corner, pivot at its own
    // bottom-left, so that `x, y` are its corner in the parent's coordinates.
    Engine::SceneObject& MakeRect(Engine::SceneObject& parent, const char* name, float x, float y, float w,
                                  float h) {
        Engine::SceneObject& o = Scene.CreateObject(name, &parent);
        Engine::RectTransform& r = o.Transform();
        r.SetAnchors({0, 0}, {0, 0});
        r.SetPivot({0, 0});
        r.SetSizeDelta({w, h});
        r.SetAnchoredPosition({x, y});
        return o;
    }
};

// Writes "<name>.<hook>" into a shared journal for every lifecycle hook.
class Recorder : public Engine::Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : Journal(&journal), Name(std::move(name)) {}
    std::vector<std::string>* Journal = nullptr;
    std::string Name;
    std::function<void(Recorder&)> OnAwake;
    std::function<void(Recorder&)> OnStart;
    std::function<void(Recorder&)> OnUpdate;
    std::function<void(Recorder&)> OnEnabled;

protected:
    void Awake() override {
        Note("Awake");
        if (OnAwake) {
            OnAwake(*this);
        }
    }
    void OnEnable() override {
        Note("OnEnable");
        if (OnEnabled) {
            OnEnabled(*this);
        }
    }
    void Start() override {
        Note("Start");
        if (OnStart) {
            OnStart(*this);
        }
    }
    void Update() override {
        Note("Update");
        if (OnUpdate) {
            OnUpdate(*this);
        }
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) {
        if (Journal != nullptr) {
            Journal->push_back(Name + "." + hook);
        }
    }
};

} // namespace EngineTest
