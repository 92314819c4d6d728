#pragma once

#include <memory>

#include "data/CardData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Picture.h"
#include "model/CardModel.h"
#include "pool/IPoolableObject.h"

namespace Quorvel::Animation {

// What the flat and the 3D animated card share: the skin they draw their faces from, and their
// part as objects of a pool (nothing to do on the pool's calls, always whole, the reset mark and
// the pool they are given kept as they are).
class PooledAnimationCard : public Engine::Behaviour, public IPoolableObject {
public:
    // The skin taken at the last setup.
    const std::shared_ptr<const Data::CardData>& CardData() const { return cardData; }

    // --- IPoolableObject
    void OnInstantiatedInPool() override {}
    void OnGetFromPool() override {}
    void OnStoreToPool() override {}
    bool CheckIntegrity() override { return true; }
    bool IsReset() const override { return isReset; }
    void SetIsReset(bool value) override { isReset = value; }
    Engine::SceneObject* sceneObjectRef() const override { return &Object(); }
    Engine::Ref<::ObjectPool> GetObjectPool() const override { return objectPool; }
    void SetObjectPool(Engine::Ref<::ObjectPool> pool) override { objectPool = pool; }

protected:
    // The front of that suit and rank on the skin, and a front at random.
    std::shared_ptr<const Engine::Picture> GetFrontSprite(Model::CardColor color,
                                                          Model::CardValue value) const;
    std::shared_ptr<const Engine::Picture> GetRandomFrontSprite() const;

    std::shared_ptr<const Data::CardData> cardData;

private:
    bool isReset = false;
    Engine::Ref<::ObjectPool> objectPool;
};

} // namespace Quorvel::Animation
