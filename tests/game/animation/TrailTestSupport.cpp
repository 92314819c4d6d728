/*
 * Builds the stage for trail tests: a registry with a flat and a 3D card pool below it, and a 3D
 * root under the canvas. The constructor runs the first frame itself, so tests begin with the
 * pools registered. The helpers place heads, tell whether an object is drawn and count journal
 * lines.
 */
#include "game/animation/TrailTestSupport.h"

#include <algorithm>

#include "content/animations/AnimatedCards.h"
#include "engine/ui/RectTransform.h"

namespace AnimationTest {

TrailStage::TrailStage(int reserve) {
    {
        Engine::BuildScope scope(Scene);
        Registry = &Scene.CreateObject("ObjectPoolManager");
        auto& registry = Registry->AddComponent<Quorvel::Manager::ObjectPoolManager>();
        auto pool = [&](const char* name, std::shared_ptr<const Engine::Template> from) {
            auto& p = Scene.CreateObject(name, Registry).AddComponent<ObjectPool>();
            // Template and reserve are set inside the build scope, so the pool has both when it
            // wakes.
            p.SetPoolableTemplate(std::move(from));
            p.DefaultInstanceCount = reserve;
            return &p;
        };
        FlatPool = pool("CardInAnimationPool", Content::AnimatedCards::FlatCardTemplate());
        Pool3D = pool("Card3DPool", Content::AnimatedCards::Card3DTemplate());
        registry.SetObjectsPool({Engine::Ref<ObjectPool>(FlatPool), Engine::Ref<ObjectPool>(Pool3D)});
        Stage3D = &Scene.CreateObject("Stage3D", Canvas);
        Stage3D->AddComponent<Engine::Transform3D>();
    }
    Frames(1);
}

Engine::SceneObject& TrailStage::Head(const char* name, Engine::Vector2 at, Engine::SceneObject* parent) {
    Engine::SceneObject& o = Scene.CreateObject(name, parent != nullptr ? parent : Canvas);
    Engine::RectTransform& r = o.Transform();
    // With both anchors on one corner the size delta is the size itself.
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0.5f, 0.5f});
    r.SetSizeDelta({10, 10});
    r.SetPosition(at);
    return o;
}

bool TrailStage::IsDrawn(const Engine::SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return false;
    }
    const auto& list = Scene.DrawList();
    // Only graphics on the object itself count, not those of its children.
    return std::any_of(list.begin(), list.end(),
                       [&object](const Engine::DrawItem& item) { return &item.Item->Object() == &object; });
}

int JournalModifier::CountIn(const std::vector<std::string>& lines, const std::string& prefix) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&prefix](const std::string& line) {
        // Matches at the start of a line only. The prefix "placed" also counts "placed3D" lines;
        // adding the space after it leaves them out.
        return line.rfind(prefix, 0) == 0;
    }));
}

} // namespace AnimationTest
