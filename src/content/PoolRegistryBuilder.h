#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "manager/ObjectPoolManager.h"
#include "pool/ObjectPool.h"

namespace Content {

// The pool registry and its pools: board card views, and the flat and 3D cards of the win
// animations' trails. The registry's object is a root outside every canvas and the 3D stage, so
// idle cards under it are never drawn.
class PoolRegistryBuilder {
public:
    struct Pools {
        Engine::Ref<Quorvel::Manager::ObjectPoolManager> Registry;
        Engine::Ref<ObjectPool> CardViews;
        std::shared_ptr<const Engine::Template> CardViewTemplate;
        Engine::Ref<ObjectPool> AnimationCards;
        Engine::Ref<ObjectPool> Cards3D;
    };

    static Pools Build(Engine::Scene& scene);
};

} // namespace Content
