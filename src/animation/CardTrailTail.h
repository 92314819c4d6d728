#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "animation/CardTrailModifier.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "platform/Log.h"
#include "pool/IPoolableObject.h"
#include "pool/ObjectPool.h"

namespace Quorvel::Animation::CardTrailTail {

// What the flat and the 3D card trail do alike with their modifiers, their recorded poses and the
// cards they take from and give back to a pool.

// Calls `tell` with every modifier still there, in list order.
template <class Tell>
void TellModifiers(const std::vector<Engine::Ref<CardTrailModifier>>& modifiers, Tell&& tell) {
    for (const Engine::Ref<CardTrailModifier>& modifier : modifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            tell(*m);
        }
    }
}

// Tells every modifier of the tail (OnSetupCards), then drops the entries that are gone.
template <class TCard>
void SetupModifiers(std::vector<Engine::Ref<CardTrailModifier>>& modifiers,
                    const std::vector<Engine::Ref<TCard>>& tail) {
    bool missing = false;
    for (const Engine::Ref<CardTrailModifier>& modifier : modifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            m->OnSetupCards(tail);
        } else {
            missing = true;
        }
    }
    if (missing) {
        std::erase_if(modifiers, [](const Engine::Ref<CardTrailModifier>& m) { return !m; });
    }
}

// How far the cards are between their recorded pose and the next newer one: 0 right after a
// recording, growing to 1 at the next.
inline float BlendShare(int delayWithNextCard, int frameDelayBetweenTrailCards) {
    if (delayWithNextCard == 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(delayWithNextCard) /
                          static_cast<float>(std::max(frameDelayBetweenTrailCards, 1)),
                      0.0f, 1.0f);
}

// The pose of card i of the tail from a list of recorded poses (newest first): pose i + 1, blended
// toward pose i by `share` while between two recordings.
template <class T> T PoseOf(const std::vector<T>& recorded, std::size_t i, bool between, float share) {
    return between ? T::Lerp(recorded[i + 1], recorded[i], share) : recorded[i + 1];
}

// Drops the oldest poses of every list until each holds `keep` at most.
template <class... TLists> void KeepNewest(std::size_t keep, TLists&... lists) {
    (
        [&] {
            while (lists.size() > keep) {
                lists.pop_back();
            }
        }(),
        ...);
}

// Gives a card back to the pool it came from, if it still has one.
inline void GiveBack(IPoolableObject& card) {
    if (::ObjectPool* pool = card.GetObjectPool().Get()) {
        pool->StorePoolableInstance(&card);
    }
}

// Takes a card from `pool` under `parent`. Something of another kind goes straight back (it would
// otherwise stay counted in use for good) and is reported once per trail; nullptr then.
template <class TCard>
TCard* TakeCard(::ObjectPool& pool, Engine::SceneObject& parent, bool& betrayalLogged) {
    IPoolableObject* instance = pool.GetPoolableInstance(parent, nullptr);
    auto* card = dynamic_cast<TCard*>(instance);
    if (card != nullptr) {
        return card;
    }
    if (instance != nullptr) {
        pool.StorePoolableInstance(instance);
    }
    if (!betrayalLogged) {
        betrayalLogged = true;
        Platform::Log::Error("CardTrail.InitCard : ObjectPool has betrayed us, null returned");
    }
    return nullptr;
}

// Gives the last cards of the tail back to their pools until it holds `target` cards.
template <class TCard> void ShrinkTo(std::vector<Engine::Ref<TCard>>& tail, std::size_t target) {
    while (tail.size() > target) {
        TCard* card = tail.back().Get();
        tail.pop_back();
        if (card != nullptr) {
            GiveBack(*card);
        }
    }
}

} // namespace Quorvel::Animation::CardTrailTail
