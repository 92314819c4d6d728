/*
 * Runs a tail of pooled cards behind a moving head. Start fills the tail and seeds the pose list;
 * after that each Update counts a frame or records a pose, matches the tail to TrailSize and
 * places the cards, in that order. The pose list and the frame counter link these steps: recording
 * fills the one and resets the other, and placing reads both. Cards join and leave at the back of
 * the list unless the whole tail is emptied, so a card keeps its index, and with it its distance
 * from the head.
 */
#include "animation/CardTrailBase.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "animation/CardTrailModifier.h"
#include "engine/core/SceneObject.h"
#include "manager/ObjectPoolManager.h"
#include "platform/Log.h"
#include "pool/IPoolableObject.h"
#include "pool/ObjectPool.h"

namespace Quorvel::Animation {

namespace {

// Calls `tell` with every modifier still there, in list order.
template <class Tell>
void TellModifiers(const std::vector<Engine::Ref<CardTrailModifier>>& modifiers, Tell&& tell) {
    for (const Engine::Ref<CardTrailModifier>& modifier : modifiers) {
        if (CardTrailModifier* m = modifier.Get()) {
            tell(*m);
        }
    }
}

// How far the cards are between their recorded pose and the next newer one: 0 right after a
// recording, growing to 1 at the next.
float BlendShare(int delayWithNextCard, int frameDelayBetweenTrailCards) {
    if (delayWithNextCard == 0) {
        return 0.0f;
    }
    // With a delay of 3 the share goes 1/3, 2/3, 1, and the next recording returns it to 0. The
    // max prevents a division by zero; the clamp holds the share at 1 if the delay is lowered
    // while the counter is already above it.
    return std::clamp(static_cast<float>(delayWithNextCard) /
                          static_cast<float>(std::max(frameDelayBetweenTrailCards, 1)),
                      0.0f, 1.0f);
}

// One property of card i's pose: recorded pose i + 1, blended toward pose i by `share` while
// between two recordings.
template <class T>
T PoseOf(const std::vector<TrailPose>& poses, T TrailPose::*property, std::size_t i, bool between,
         float share) {
    // The caller must make sure that pose i + 1 exists. At share 1 the card stands on pose i; the
    // next recording shifts that pose to i + 1 as the share drops to 0, so the card does not jump.
    const T& older = poses[i + 1].*property;
    return between ? T::Lerp(older, poses[i].*property, share) : older;
}

// Gives a card back to the pool it came from, if it still has one.
void GiveBack(IPoolableObject& card) {
    if (::ObjectPool* pool = card.GetObjectPool().Get()) {
        pool->StorePoolableInstance(&card);
    }
}

std::size_t WantedSize(int trailSize) {
    // A negative size counts as 0; cast directly, it would become a huge unsigned number.
    return static_cast<std::size_t>(std::max(trailSize, 0));
}

} // namespace

template <class TTrail, class TCard>::ObjectPool* CardTrailBase<TTrail, TCard>::CardPool() const {
    Manager::ObjectPoolManager* registry = Manager::ObjectPoolManager::Instance();
    return registry != nullptr ? registry->GetObjectPool<TCard>() : nullptr;
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::Start() {
    // The starting cards join here, so modifiers hear OnCardInstantiated for them before
    // OnSetupCards.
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
        // Erasing waits until the loop is over, because it would invalidate the iterators the loop
        // runs on.
        std::erase_if(TrailModifiers, [](const Engine::Ref<CardTrailModifier>& m) { return !m; });
    }
    // Room for the longest list the tail can need, so that recording allocates nothing.
    poses.reserve(static_cast<std::size_t>(std::max(TrailSize, 1)) + 3);
    // With two start poses card 0 finds pose 1 and is placed at once, while card 1 needs pose 2
    // and is parked.
    for (int i = 0; i < TTrail::POSES_AT_START; ++i) {
        if (std::optional<TrailPose> pose = Self().HeadPose()) {
            poses.insert(poses.begin(), *pose);
        }
    }
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::Update() {
    if (TTrail::RECORDS_WITHOUT_CARDS || !instantiatedCards.empty()) {
        // With a delay of 1, one update counts and the next records, so a pose is taken every
        // second update.
        if (delayWithNextCard < FrameDelayBetweenTrailCards) {
            ++delayWithNextCard;
        } else {
            Record();
        }
    }
    // Sizing comes before placing, so a card that joins now is placed or parked in this same
    // update.
    if (SizeChange) {
        FollowTrailSize();
    }
    if (!instantiatedCards.empty()) {
        SetPositions();
    }
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::Record() {
    if (std::optional<TrailPose> pose = Self().HeadPose()) {
        poses.insert(poses.begin(), *pose);
        // For 5 cards 7 poses are kept. The last card, index 4, reads poses 5 and 4; pose 6 is the
        // spare that lets a sixth card be placed as soon as it joins.
        const std::size_t keep = instantiatedCards.size() + 2;
        if (poses.size() > keep) {
            poses.erase(poses.begin() + static_cast<std::ptrdiff_t>(keep), poses.end());
        }
        const Engine::Vector3 reported = Self().ReportedPosition(*pose);
        TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnTrailPositionAdded(reported); });
    }
    // The counter is reset even when there was no pose, so the next attempt waits out the full
    // delay.
    delayWithNextCard = 0;
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::FollowTrailSize() {
    const std::size_t wanted = WantedSize(TrailSize);
    if (instantiatedCards.size() < wanted) {
        InstantiateCardsToSize();
    } else if (instantiatedCards.size() > wanted) {
        ReduceToSize(TrailSize);
    }
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::SetPositions() {
    const bool between = delayWithNextCard != 0;
    const float t = BlendShare(delayWithNextCard, FrameDelayBetweenTrailCards);
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        TCard* card = instantiatedCards[i].Get();
        auto* place = card != nullptr ? TTrail::PlaceOf(*card) : nullptr;
        if (place == nullptr) {
            continue;
        }
        // With 3 poses, cards 0 and 1 are placed and card 2 is parked. Parking ignores
        // positionModified and is not reported to the modifiers.
        if (i + 1 >= poses.size()) {
            TTrail::MoveCard(*place, PARKED_POSITION);
            continue;
        }
        if (!positionModified) {
            TTrail::MoveCard(*place, PoseOf(poses, &TrailPose::Position, i, between, t));
        }
        if (!rotationModified) {
            place->SetWorldRotation(PoseOf(poses, &TrailPose::Rotation, i, between, t));
        }
        if (!scaleModified) {
            TTrail::ScaleCard(*place, PoseOf(poses, &TrailPose::LocalScale, i, between, t));
        }
        // Told after the trail's own writes, so a modifier can adjust the card on top of them.
        TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnCardPositionSet(*card); });
    }
}

template <class TTrail, class TCard> TCard* CardTrailBase<TTrail, TCard>::InitCard() {
    ::ObjectPool* pool = CardPool();
    Engine::SceneObject* parent = Self().CardsParent();
    if (pool == nullptr || parent == nullptr) {
        return nullptr;
    }
    IPoolableObject* instance = pool->GetPoolableInstance(*parent, nullptr);
    // The cast gives null both for no instance and for one of another kind, so one branch handles
    // both.
    auto* card = dynamic_cast<TCard*>(instance);
    if (card == nullptr) {
        // Something of another kind goes straight back: it would otherwise stay counted in use.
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
    // The card is prepared before the modifiers are told, so what they set on it is not
    // overwritten here.
    Self().PrepareJoiningCard(*card);
    TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnCardInstantiated(*card); });
    return card;
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::InstantiateCardsToSize() {
    if (CardPool() == nullptr) {
        return;
    }
    while (instantiatedCards.size() < WantedSize(TrailSize)) {
        // The loop must end here, since a failed card leaves the size unchanged. While SizeChange
        // is set, the next Update finds the tail still short and tries again.
        if (InitCard() == nullptr) {
            return; // tried again at the next growth
        }
    }
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::ReduceToSize(int targetSize) {
    const std::size_t target = WantedSize(targetSize);
    if (instantiatedCards.size() < target || CardPool() == nullptr) {
        return;
    }
    while (instantiatedCards.size() > target) {
        TCard* card = instantiatedCards.back().Get();
        // The entry leaves the list before the card goes back, so code run by the pool sees the
        // shortened tail.
        instantiatedCards.pop_back();
        if (card != nullptr) {
            GiveBack(*card);
        }
    }
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::CleanCard(TCard* card) {
    if (card == nullptr) {
        return;
    }
    TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnCardCleared(*card); });
    GiveBack(*card);
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::CleanCards() {
    // By index: a hook run while a card goes back must not leave the walk on a moved list.
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        CleanCard(instantiatedCards[i].Get());
    }
    instantiatedCards.clear();
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::RefreshCardsSetup() {
    // Nothing is recorded and the frame counter stays as it is, so extra calls do not move the
    // tail along its path.
    FollowTrailSize();
    SetPositions();
    TellModifiers(TrailModifiers, [](CardTrailModifier& m) { m.OnRefreshCardsSetup(); });
}

template <class TTrail, class TCard> void CardTrailBase<TTrail, TCard>::OnDestroy() {
    CleanCards();
}

// The member definitions live in this source file, and the trail headers declare these
// instantiations extern. A further trail type needs its own line here, or its users will not link.
template class CardTrailBase<CardTrail, CardInAnimation>;
template class CardTrailBase<CardTrail3D, Card3D>;

} // namespace Quorvel::Animation
