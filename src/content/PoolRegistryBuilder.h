#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "manager/ObjectPoolManager.h"
#include "pool/ObjectPool.h"

namespace Content {

// The pool registry and its pools: one pool of board card views for now. The registry's object is
// a root outside every canvas, so idle cards under it are never drawn.
class PoolRegistryBuilder {
public:
    struct Pools {
        Engine::Ref<Quorvel::Manager::ObjectPoolManager> Registry;
        Engine::Ref<ObjectPool> CardViews;
        std::shared_ptr<const Engine::Template> CardViewTemplate;
    };

    static Pools Build(Engine::Scene& scene);
};

} // namespace Content
