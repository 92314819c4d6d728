/*
 * Runs a tail of pooled 3D cards behind a moving head on the stage. Start fills the tail and seeds
 * the pose lists; Update then counts or records, follows TrailSize and places the cards, in that
 * order. Card index and pose index are tied together: card i needs pose i + 1 to exist. A head
 * without a Transform3D records nothing, and a card without one stays in the tail but is not
 * placed.
 */
#include "animation/CardTrail3D.h"

#include <algorithm>

#include "animation/CardTrailModifier.h"
#include "animation/CardTrailTail.h"
#include "manager/ObjectPoolManager.h"
#include "pool/ObjectPool.h"

namespace Quorvel::Animation {

namespace {
Engine::Transform3D* PlaceOf(Card3D& card) {
    return card.Object().GetComponent<Engine::Transform3D>();
}
} // namespace

Engine::Transform3D* CardTrail3D::Head() {
    // The lookup is repeated as long as no Transform3D has been found, so one that is added later
    // is still picked up.
    if (!head) {
        head = GetComponent<Engine::Transform3D>();
    }
    return head.Get();
}

::ObjectPool* CardTrail3D::CardPool() const {
    Manager::ObjectPoolManager* registry = Manager::ObjectPoolManager::Instance();
    return registry != nullptr ? registry->GetObjectPool<Card3D>() : nullptr;
}

void CardTrail3D::Start() {
    InstantiateCardsToSize();
    CardTrailTail::SetupModifiers(TrailModifiers, instantiatedCards);
    std::size_t room = static_cast<std::size_t>(std::max(TrailSize, 1)) + 3;
    positions.reserve(room);
    rotations.reserve(room);
    localScales.reserve(room);
    // Two poses are the least that card 0 needs, as it reads poses 0 and 1. Card 1 needs a third,
    // so it stays parked until the first regular recording.
    InsertPose();
    InsertPose();
}

void CardTrail3D::InsertPose() {
    Engine::Transform3D* place = Head();
    if (place == nullptr) {
        return;
    }
    // AddedZ goes into the recorded copy only; the head itself does not move, so the offset does
    // not add up from one recording to the next.
    positions.insert(positions.begin(), place->Position() + Engine::Vector3{0.0f, 0.0f, AddedZ});
    rotations.insert(rotations.begin(), place->WorldRotation());
    localScales.insert(localScales.begin(), place->LocalScale());
}

void CardTrail3D::Update() {
    // The counter runs even with an empty tail, so cards that join later find recent poses waiting
    // for them.
    if (delayWithNextCard < FrameDelayBetweenTrailCards) {
        ++delayWithNextCard;
    } else {
        Record();
    }
    if (SizeChange) {
        FollowTrailSize();
    }
    if (!instantiatedCards.empty()) {
        SetPositions();
    }
}

void CardTrail3D::Record() {
    Engine::Transform3D* place = Head();
    // The counter is reset here too, so a missing head is looked for again after a full delay and
    // not on each frame.
    if (place == nullptr) {
        delayWithNextCard = 0;
        return;
    }
    InsertPose();
    // With no cards this still keeps 2 poses, enough to place card 0 as soon as it joins; with
    // five cards it keeps 7.
    CardTrailTail::KeepNewest(instantiatedCards.size() + 2, positions, rotations, localScales);
    // Modifiers get the head's local position, without AddedZ, while the lists hold stage
    // positions with it. The two must not be mixed.
    const Engine::Vector3 local = place->LocalPosition();
    CardTrailTail::TellModifiers(TrailModifiers,
                                 [&](CardTrailModifier& m) { m.OnTrailPositionAdded(local); });
    delayWithNextCard = 0;
}

void CardTrail3D::FollowTrailSize() {
    const std::size_t wanted = static_cast<std::size_t>(std::max(TrailSize, 0));
    if (instantiatedCards.size() < wanted) {
        InstantiateCardsToSize();
    } else if (instantiatedCards.size() > wanted) {
        ReduceToSize(TrailSize);
    }
}

void CardTrail3D::SetPositions() {
    const std::size_t recorded = positions.size();
    const bool between = delayWithNextCard != 0;
    const float t = CardTrailTail::BlendShare(delayWithNextCard, FrameDelayBetweenTrailCards);
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        Card3D* card = instantiatedCards[i].Get();
        Engine::Transform3D* place = card != nullptr ? PlaceOf(*card) : nullptr;
        if (place == nullptr) {
            continue;
        }
        const std::size_t j = i + 1;
        // With the 2 poses from Start, only card 0 passes this test. Parked cards are moved away
        // even when positionModified is set, and their modifiers are not called.
        if (j >= recorded) {
            place->SetPosition(PARKED_POSITION);
            continue;
        }
        if (!positionModified) {
            place->SetPosition(CardTrailTail::PoseOf(positions, i, between, t));
        }
        if (!rotationModified) {
            place->SetWorldRotation(CardTrailTail::PoseOf(rotations, i, between, t));
        }
        if (!scaleModified) {
            place->SetLocalScale(CardTrailTail::PoseOf(localScales, i, between, t));
        }
        // Called after the trail's own writes, so whatever a modifier adds here lasts until the
        // next placing writes that property again.
        CardTrailTail::TellModifiers(TrailModifiers,
                                     [&](CardTrailModifier& m) { m.OnCardPositionSet(*card); });
    }
}

Card3D* CardTrail3D::InitCard() {
    ::ObjectPool* pool = CardPool();
    if (pool == nullptr || !Parent) {
        return nullptr;
    }
    Card3D* card = CardTrailTail::TakeCard<Card3D>(*pool, Parent->Object(), betrayalLogged);
    if (card == nullptr) {
        return nullptr;
    }
    instantiatedCards.emplace_back(card);
    // Set before Setup, so that the card is set up with this choice; a modifier that gives faces
    // clears it again further down.
    card->ShowTwoBack = true;
    card->Setup();
    card->Object().SetAsFirstSibling();
    if (Engine::Transform3D* place = PlaceOf(*card)) {
        // Clears the local pose that the card arrives with. It has to come before the modifiers
        // are told, or it would wipe out a scale they set.
        place->SetLocalPosition({0.0f, 0.0f, 0.0f});
        place->SetLocalRotation(Engine::Quaternion::Identity());
        place->SetLocalScale(Engine::Vector3::One());
    }
    CardTrailTail::TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnCardInstantiated(*card); });
    return card;
}

void CardTrail3D::InstantiateCardsToSize() {
    if (CardPool() == nullptr) {
        return;
    }
    while (instantiatedCards.size() < static_cast<std::size_t>(std::max(TrailSize, 0))) {
        // Stops at the first failure, since the list did not grow and the loop condition would
        // stay true for good.
        if (InitCard() == nullptr) {
            return;
        }
    }
}

void CardTrail3D::ReduceToSize(int targetSize) {
    const std::size_t target = static_cast<std::size_t>(std::max(targetSize, 0));
    // Without a pool the cards stay in the tail, as there is nowhere to give them back to.
    if (instantiatedCards.size() < target || CardPool() == nullptr) {
        return;
    }
    CardTrailTail::ShrinkTo(instantiatedCards, target);
}

void CardTrail3D::CleanCard(Card3D* card) {
    if (card == nullptr) {
        return;
    }
    // Modifiers are told while the card is still out of the pool and still listed in the tail.
    CardTrailTail::TellModifiers(TrailModifiers, [&](CardTrailModifier& m) { m.OnCardCleared(*card); });
    CardTrailTail::GiveBack(*card);
}

void CardTrail3D::CleanCards() {
    for (std::size_t i = 0; i < instantiatedCards.size(); ++i) {
        CleanCard(instantiatedCards[i].Get());
    }
    instantiatedCards.clear();
}

void CardTrail3D::RefreshCardsSetup() {
    FollowTrailSize();
    SetPositions();
    CardTrailTail::TellModifiers(TrailModifiers, [](CardTrailModifier& m) { m.OnRefreshCardsSetup(); });
}

void CardTrail3D::OnDestroy() {
    CleanCards();
}

} // namespace Quorvel::Animation
