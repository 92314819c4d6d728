/*
 * Moves a tail of pooled flat cards along the path that the head's own rectangle has taken. Start
 * fills the tail; after that Update counts or records a pose, adjusts the number of cards and
 * places them, in that order, so a card added by Update is placed in the same frame. The pose
 * lists and instantiatedCards are tied together by index, and SetPositions skips a vanished card
 * without closing the gap, so the others keep their poses. Cards leave through CleanCards or
 * ReduceToSize.
 */
#include "animation/CardTrail.h"

#include <algorithm>

#include "animation/CardTrailModifier.h"
#include "animation/CardTrailTail.h"
#include "manager/ObjectPoolManager.h"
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
    // Asked for afresh on each call, so callers must handle null each time: without a manager
    // there is no pool, and the tail neither grows nor shrinks.
    Manager::ObjectPoolManager* registry = Manager::ObjectPoolManager::Instance();
    return registry != nullptr ? registry->GetObjectPool<CardInAnimation>() : nullptr;
}

void CardTrail::Start() {
    // The first cards join before SetupModifiers runs, so their OnCardInstantiated calls come
    // ahead of OnSetupCards.
    InstantiateCardsToSize();
    CardTrailTail::SetupModifiers(TrailModifiers, instantiatedCards);
    // Room for the longest lists the tail can need, so that recording allocates nothing.
    std::size_t room = static_cast<std::size_t>(std::max(TrailSize, 0)) + 3;
    worldPositions.reserve(room);
    rotations.reserve(room);
    localScales.reserve(room);
}

void CardTrail::Update() {
    if (!instantiatedCards.empty()) {
        // With a delay of 1 the counter goes from 0 to 1, then Record sets it back to 0: one pose
        // every second frame. It stands still while the tail is empty.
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
    // The lists hold 3D vectors, so a flat pose is filled up with z 0 for the position and z 1 for
    // the scale; AsVector2 drops z again when a card is placed.
    const Engine::Vector3 position = AsVector3(head.Position(), 0.0f);
    worldPositions.insert(worldPositions.begin(), position);
    rotations.insert(rotations.begin(), head.WorldRotation());
    localScales.insert(localScales.begin(), AsVector3(head.LocalScale(), 1.0f));
    // Card i uses poses i and i + 1, so n cards need n + 1 poses, and one spare is kept. Five
    // cards keep 7; the inserts above make that 8 for a moment, which is the room reserved in
    // Start.
    CardTrailTail::KeepNewest(instantiatedCards.size() + 2, worldPositions, rotations, localScales);
    CardTrailTail::TellModifiers(TrailModifiers,
                                 [&](CardTrailModifier& m) { m.OnTrailPositionAdded(position); });
    delayWithNextCard = 0;
}

void CardTrail::FollowTrailSize() {
    // A negative size counts as zero. Cast directly, -1 would turn into a huge unsigned number of
    // wanted cards.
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
    const float t = CardTrailTail::BlendShare(delayWithNextCard, FrameDelayBetweenTrailCards);
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        CardInAnimation* card = instantiatedCards[i].Get();
        if (card == nullptr) {
            continue;
        }
        Engine::RectTransform& place = card->RT();
        const std::size_t j = i + 1;
        // With 3 recorded poses, cards 0 and 1 are placed and the cards from 2 on are parked.
        // Parking ignores positionModified and skips the modifiers' placing hook.
        if (j >= recorded) {
            place.SetPosition(AsVector2(PARKED_POSITION));
            continue;
        }
        if (!positionModified) {
            place.SetPosition(AsVector2(CardTrailTail::PoseOf(worldPositions, i, between, t)));
        }
        if (!rotationModified) {
            place.SetWorldRotation(CardTrailTail::PoseOf(rotations, i, between, t));
        }
        if (!scaleModified) {
            place.SetLocalScale(AsVector2(CardTrailTail::PoseOf(localScales, i, between, t)));
        }
        CardTrailTail::TellModifiers(TrailModifiers,
                                     [&](CardTrailModifier& m) { m.OnCardPositionSet(*card); });
    }
}

CardInAnimation* CardTrail::InitCard() {
    ::ObjectPool* pool = CardPool();
    if (pool == nullptr || !ParentRT) {
        return nullptr;
    }
    CardInAnimation* card =
        CardTrailTail::TakeCard<CardInAnimation>(*pool, ParentRT->Object(), betrayalLogged);
    if (card == nullptr) {
        return nullptr;
    }
    // Listed before the modifiers are told, because they look up the card's index in the tail to
    // choose its scale or face.
    instantiatedCards.emplace_back(card);
    card->ShowFront = false;
    // Each new card goes in front of the earlier ones in sibling order, so the card nearest the
    // head comes last among them.
    card->Object().SetAsFirstSibling();
    Engine::RectTransform& head = RT();
    card->RT().SetLocalRotation(head.WorldRotation().TwistAboutZ());
    card->RT().SetLocalScale(head.LocalScale());
    card->Setup();
    CardTrailTail::TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnCardInstantiated(*card); });
    return card;
}

void CardTrail::InstantiateCardsToSize() {
    if (CardPool() == nullptr) {
        return;
    }
    while (instantiatedCards.size() < static_cast<std::size_t>(std::max(TrailSize, 0))) {
        // A failed InitCard leaves the list as long as it was, so without this return the loop
        // would never end.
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
    CardTrailTail::ShrinkTo(instantiatedCards, target);
}

void CardTrail::CleanCard(CardInAnimation* card) {
    if (card == nullptr) {
        return;
    }
    CardTrailTail::TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnCardCleared(*card); });
    CardTrailTail::GiveBack(*card);
}

void CardTrail::CleanCards() {
    // By index: a hook run while a card goes back must not leave the walk on a moved list.
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        CleanCard(instantiatedCards[i].Get());
    }
    // Emptied only after the walk, so a modifier told of a clearing still finds the cards listed.
    // A second call has nothing left to give back.
    instantiatedCards.clear();
}

void CardTrail::RefreshCardsSetup() {
    FollowTrailSize();
    SetPositions();
    CardTrailTail::TellModifiers(TrailModifiers, [](CardTrailModifier& m) { m.OnRefreshCardsSetup(); });
}

void CardTrail::OnDestroy() {
    CleanCards();
}

} // namespace Quorvel::Animation
