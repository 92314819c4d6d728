#include "animation/CardTrail.h"

#include <algorithm>

#include "animation/CardTrailModifier.h"
#include "manager/ObjectPoolManager.h"
#include "platform/Log.h"
#include "pool/ObjectPool.h"

namespace Quorvel::Animation {

namespace {
Engine::Vector3 AsVector3(Engine::Vector2 v, float z) {
    return {v.X, v.Y, z};
}
Engine::Vector2 AsVector2(Engine::Vector3 v) {
    return {v.X, v.Y};
}
} // namespace

Engine::RectTransform& CardTrail::RT() {
    if (!rt) {
        rt = &Transform();
    }
    return *rt;
}

::ObjectPool* CardTrail::CardPool() const {
    Manager::ObjectPoolManager* registry = Manager::ObjectPoolManager::Instance();
    return registry != nullptr ? registry->GetObjectPool<CardInAnimation>() : nullptr;
}

void CardTrail::Start() {
    InstantiateCardsToSize();
    bool missing = false;
    for (const Engine::Ref<CardTrailModifier>& modifier : TrailModifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            m->OnSetupCards(instantiatedCards);
        } else {
            missing = true;
        }
    }
    if (missing) {
        std::erase_if(TrailModifiers, [](const Engine::Ref<CardTrailModifier>& m) { return !m; });
    }
    // Room for the longest lists the tail can need, so that recording allocates nothing.
    std::size_t room = static_cast<std::size_t>(std::max(TrailSize, 0)) + 3;
    worldPositions.reserve(room);
    rotations.reserve(room);
    localScales.reserve(room);
}

void CardTrail::Update() {
    if (!instantiatedCards.empty()) {
        if (delayWithNextCard < FrameDelayBetweenTrailCards) {
            ++delayWithNextCard;
        } else {
            Record();
        }
    }
    if (SizeChange) {
        FollowTrailSize();
    }
    if (!instantiatedCards.empty()) {
        SetPositions();
    }
}

void CardTrail::Record() {
    Engine::RectTransform& head = RT();
    const Engine::Vector3 position = AsVector3(head.Position(), 0.0f);
    worldPositions.insert(worldPositions.begin(), position);
    rotations.insert(rotations.begin(), head.WorldRotation());
    localScales.insert(localScales.begin(), AsVector3(head.LocalScale(), 1.0f));
    const std::size_t keep = instantiatedCards.size() + 2;
    while (worldPositions.size() > keep) {
        worldPositions.pop_back();
        rotations.pop_back();
        localScales.pop_back();
    }
    for (const Engine::Ref<CardTrailModifier>& modifier : TrailModifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            m->OnTrailPositionAdded(position);
        }
    }
    delayWithNextCard = 0;
}

void CardTrail::FollowTrailSize() {
    const std::size_t wanted = static_cast<std::size_t>(std::max(TrailSize, 0));
    if (instantiatedCards.size() < wanted) {
        InstantiateCardsToSize();
    } else if (instantiatedCards.size() > wanted) {
        ReduceToSize(TrailSize);
    }
}

void CardTrail::SetPositions() {
    const std::size_t recorded = worldPositions.size();
    const bool between = delayWithNextCard != 0;
    const float t = between ? std::clamp(static_cast<float>(delayWithNextCard) /
                                             static_cast<float>(std::max(FrameDelayBetweenTrailCards, 1)),
                                         0.0f, 1.0f)
                            : 0.0f;
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        CardInAnimation* card = instantiatedCards[i].Get();
        if (card == nullptr) {
            continue;
        }
        Engine::RectTransform& place = card->RT();
        const std::size_t j = i + 1;
        if (j >= recorded) {
            place.SetPosition(AsVector2(PARKED_POSITION));
            continue;
        }
        if (between) {
            if (!positionModified) {
                place.SetPosition(AsVector2(Engine::Vector3::Lerp(worldPositions[j], worldPositions[i], t)));
            }
            if (!rotationModified) {
                place.SetWorldRotation(Engine::Quaternion::Lerp(rotations[j], rotations[i], t));
            }
            if (!scaleModified) {
                place.SetLocalScale(AsVector2(Engine::Vector3::Lerp(localScales[j], localScales[i], t)));
            }
        } else {
            if (!positionModified) {
                place.SetPosition(AsVector2(worldPositions[j]));
            }
            if (!rotationModified) {
                place.SetWorldRotation(rotations[j]);
            }
            if (!scaleModified) {
                place.SetLocalScale(AsVector2(localScales[j]));
            }
        }
        for (const Engine::Ref<CardTrailModifier>& modifier : TrailModifiers) {
            if (CardTrailModifier* m = modifier.Get()) {
                m->OnCardPositionSet(*card);
            }
        }
    }
}

CardInAnimation* CardTrail::InitCard() {
    ::ObjectPool* pool = CardPool();
    if (pool == nullptr || !ParentRT) {
        return nullptr;
    }
    IPoolableObject* instance = pool->GetPoolableInstance(ParentRT->Object(), nullptr);
    auto* card = dynamic_cast<CardInAnimation*>(instance);
    if (card == nullptr) {
        // Something of another kind would otherwise stay counted in use for good.
        if (instance != nullptr) {
            pool->StorePoolableInstance(instance);
        }
        if (!betrayalLogged) {
            betrayalLogged = true;
            Platform::Log::Error("CardTrail.InitCard : ObjectPool has betrayed us, null returned");
        }
        return nullptr;
    }
    instantiatedCards.emplace_back(card);
    card->ShowFront = false;
    card->Object().SetAsFirstSibling();
    Engine::RectTransform& head = RT();
    card->RT().SetLocalRotation(head.WorldRotation().TwistAboutZ());
    card->RT().SetLocalScale(head.LocalScale());
    card->Setup();
    for (const Engine::Ref<CardTrailModifier>& modifier : TrailModifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            m->OnCardInstantiated(*card);
        }
    }
    return card;
}

void CardTrail::InstantiateCardsToSize() {
    if (CardPool() == nullptr) {
        return;
    }
    while (instantiatedCards.size() < static_cast<std::size_t>(std::max(TrailSize, 0))) {
        if (InitCard() == nullptr) {
            return; // tried again at the next growth
        }
    }
}

void CardTrail::ReduceToSize(int targetSize) {
    const std::size_t target = static_cast<std::size_t>(std::max(targetSize, 0));
    if (instantiatedCards.size() < target || CardPool() == nullptr) {
        return;
    }
    while (instantiatedCards.size() > target) {
        CardInAnimation* card = instantiatedCards.back().Get();
        instantiatedCards.pop_back();
        if (card != nullptr) {
            if (::ObjectPool* pool = card->GetObjectPool().Get()) {
                pool->StorePoolableInstance(card);
            }
        }
    }
}

void CardTrail::CleanCard(CardInAnimation* card) {
    if (card == nullptr) {
        return;
    }
    for (const Engine::Ref<CardTrailModifier>& modifier : TrailModifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            m->OnCardCleared(*card);
        }
    }
    if (::ObjectPool* pool = card->GetObjectPool().Get()) {
        pool->StorePoolableInstance(card);
    }
}

void CardTrail::CleanCards() {
    // By index: a hook run while a card goes back must not leave the walk on a moved list.
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        CleanCard(instantiatedCards[i].Get());
    }
    instantiatedCards.clear();
}

void CardTrail::RefreshCardsSetup() {
    FollowTrailSize();
    SetPositions();
    for (const Engine::Ref<CardTrailModifier>& modifier : TrailModifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            m->OnRefreshCardsSetup();
        }
    }
}

void CardTrail::OnDestroy() {
    CleanCards();
}

} // namespace Quorvel::Animation
