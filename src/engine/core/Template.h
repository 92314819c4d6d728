#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>

namespace Engine {

class SceneObject;

// A named builder of an object tree. Scene::Instantiate creates a root object named after the
// template, runs the builder on it (inside a build scope, so that Awake runs after the builder has
// set every field) and returns it; every clone is a fresh tree. The template also knows the type of
// the poolable component on its root, so that pools can be found by that type without building
// anything.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template(std::string name, Builder builder, std::optional<std::type_index> poolableType = std::nullopt)
        : name(std::move(name)), builder(std::move(builder)), poolableType(poolableType) {}

    // A template whose root carries a TPoolable (the builder must add it).
    template <class TPoolable>
    static std::shared_ptr<const Template> Make(std::string name, Builder builder) {
        return std::make_shared<const Template>(std::move(name), std::move(builder),
                                                std::type_index(typeid(TPoolable)));
    }

    const std::string& Name() const { return name; }
    // The type given for the root's poolable component, or none.
    std::optional<std::type_index> PoolableType() const { return poolableType; }
    void Build(SceneObject& root) const {
        if (builder) {
            builder(root);
        }
    }

private:
    std::string name;
    Builder builder;
    std::optional<std::type_index> poolableType;
};

} // namespace Engine
