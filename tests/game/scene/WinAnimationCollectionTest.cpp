// The collection of win animations in the real scene: every animation, played again and again,
// ends once, keeps what it makes inside itself, and leaves the scene and the pools as it found them.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "animation/AnimationCard3D.h"
#include "animation/Card3D.h"
#include "animation/CardInAnimation.h"
#include "animation/CardInAnimationHolder.h"
#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "animation/InstantiateAtIntervals.h"
#include "controller/PlayerProfile.h"
#include "debug/DebugAnimationCanvas.h"
#include "game/scene/SceneTestSupport.h"
#include "manager/AnimationCanvas.h"
#include "manager/ObjectPoolManager.h"
#include "manager/WinAnimationManager.h"
#include "pool/ObjectPool.h"

namespace SceneTest {

using Quorvel::Animation::Card3D;
using Quorvel::Animation::CardInAnimation;
using Quorvel::Animation::CardInAnimationHolder;
using Quorvel::Animation::CardTrail;
using Quorvel::Animation::CardTrail3D;
using Quorvel::Animation::InstantiateAtIntervals;
using Quorvel::Manager::ObjectPoolManager;
using Quorvel::Manager::WinAnimationManager;
using Beat = WinAnimationManager::Beat;

namespace {

constexpr int PLAYS = 20;
// Frames a celebration may take from the win to the popup: the longest animation and then some.
constexpr int CELEBRATION_FRAMES = 60 * 14;

struct PoolCounts {
    std::size_t Idle;
    std::size_t InUse;
    friend bool operator==(const PoolCounts&, const PoolCounts&) = default;
};

bool Inside(const Engine::SceneObject* object, const Engine::SceneObject& root) {
    return object != nullptr && (object == &root || object->IsChildOf(root));
}

} // namespace

class WinAnimationCollection : public SceneFixture {
protected:
    void SetUp() override {
        Content::BoardSceneOptions options;
        options.DebugPanels = true;
        BuildScene(options);
        Manager = WinAnimationManager::Instance();
        ASSERT_NE(Manager, nullptr);
        Pools = ObjectPoolManager::Instance();
        ASSERT_NE(Pools, nullptr);
        Panel = DebugAnimationCanvas::Instance();
        ASSERT_NE(Panel, nullptr);
        // The pools fill their reserves one card a frame.
        Frames(150);
    }

    std::vector<PoolCounts> Counts() const {
        std::vector<PoolCounts> counts;
        for (const auto& pool : Pools->ObjectsPool()) {
            counts.push_back({pool->IdleCount(), pool->InUseCount()});
        }
        return counts;
    }

    // The profile owns the whole collection and asks for animation `index`.
    void Choose(int index) {
        Quorvel::Controller::PlayerProfile& profile = *GameManager::Instance()->PlayerProfile();
        profile.UnlockedAnimationsIndex.clear();
        for (int i = 0; i < Manager->AnimationCount(); ++i) {
            profile.UnlockedAnimationsIndex.push_back(i);
        }
        profile.PlayRandomAnimations = false;
        profile.SelectedAnimation = index;
    }

    // The rules every animation keeps while it runs: trails and clones stay inside it, and a root
    // with trails carries the holder that gives their cards back.
    void CheckContent(const Engine::SceneObject& clone, const std::string& name) {
        std::vector<CardTrail*> trails;
        std::vector<CardTrail3D*> trails3D;
        std::vector<InstantiateAtIntervals*> spawners;
        clone.GetComponentsInChildren(trails, true);
        clone.GetComponentsInChildren(trails3D, true);
        clone.GetComponentsInChildren(spawners, true);
        if (!trails.empty() || !trails3D.empty()) {
            EXPECT_NE(clone.GetComponent<CardInAnimationHolder>(), nullptr) << name;
        }
        for (CardTrail* trail : trails) {
            EXPECT_TRUE(trail->ParentRT && Inside(&trail->ParentRT->Object(), clone)) << name;
        }
        for (CardTrail3D* trail : trails3D) {
            EXPECT_TRUE(trail->Parent && Inside(&trail->Parent->Object(), clone)) << name;
        }
        for (InstantiateAtIntervals* spawner : spawners) {
            EXPECT_TRUE(spawner->ParentRT && Inside(&spawner->ParentRT->Object(), clone)) << name;
        }
    }

    // One celebration of animation `index`, from the win to the popup; false when it did not end.
    bool Celebrate(int index, bool checkContent) {
        Choose(index);
        const int ignoredBefore = IgnoredEnds();
        Manager->ShowWinCanvas();
        int popups = 0;
        Beat last = Manager->CurrentBeat();
        std::string name;
        for (int frame = 0; frame < CELEBRATION_FRAMES && popups == 0; ++frame) {
            Frames(1);
            if (Engine::SceneObject* clone = Manager->AnimationCanvas->AnimationObject()) {
                name = clone->Name();
                if (checkContent) {
                    CheckContent(*clone, name);
                }
            }
            Beat now = Manager->CurrentBeat();
            popups += now == Beat::Popup && last != Beat::Popup ? 1 : 0;
            last = now;
        }
        // A late second report would come within the end delays.
        Frames(90);
        EXPECT_EQ(popups, 1) << "animation " << index << " " << name;
        EXPECT_EQ(IgnoredEnds(), ignoredBefore) << "a second end report from " << name;
        EXPECT_EQ(Manager->LastAnimationIndex(), index);
        Manager->HideWinPopup();
        Frames(2);
        return popups == 1;
    }

    // One play of animation `index` from the debug animation panel, until its end report (which
    // the celebration ignores) and a while longer, then stopped; false when it did not end.
    bool PlayFromThePanel(int index) {
        for (int i = 0; i < Manager->AnimationCount() && Panel->SelectedIndex() != index; ++i) {
            Panel->SelectCountUp();
        }
        EXPECT_EQ(Panel->SelectedIndex(), index);
        const int before = IgnoredEnds();
        Panel->PlaySelected();
        std::string name = Panel->Playing() != nullptr ? Panel->Playing()->Name() : "";
        for (int frame = 0; frame < CELEBRATION_FRAMES && IgnoredEnds() == before; ++frame) {
            Frames(1);
        }
        Frames(90);
        const int reports = IgnoredEnds() - before;
        EXPECT_EQ(reports, 1) << "end reports of " << name << " played from the panel";
        EXPECT_EQ(Manager->CurrentBeat(), Beat::None) << "the panel's playback is no celebration";
        Panel->StopSelected();
        Frames(2);
        return reports == 1;
    }

    int IgnoredEnds() const {
        return log.Count(Platform::LogLevel::Info, "WinAnimationManager.OnAnimationEnded - no animation") +
               log.Count(Platform::LogLevel::Info,
                         "WinAnimationManager.OnAnimationEnded - not the animation");
    }

    // A card that a pool hands out after the plays is shown.
    void ExpectPooledCardsAreDrawn() {
        ObjectPool* flat = Pools->GetObjectPool<CardInAnimation>();
        ASSERT_NE(flat, nullptr);
        Engine::SceneObject& layer = Manager->AnimationCanvas->Object();
        layer.SetActive(true);
        Engine::SceneObject* card = flat->GetPoolableObjectInstance(layer);
        ASSERT_NE(card, nullptr);
        Frames(1);
        EXPECT_TRUE(card->GetComponent<CardInAnimation>()->IsActiveAndEnabled());
        const auto& drawn = scene->DrawList();
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [card](const Engine::DrawItem& item) {
            return &item.Item->Object() == card;
        }));
        flat->StorePoolableInstance(card->GetComponent<CardInAnimation>());

        ObjectPool* pool3D = Pools->GetObjectPool<Card3D>();
        ASSERT_NE(pool3D, nullptr);
        Engine::SceneObject* card3D =
            pool3D->GetPoolableObjectInstance(Manager->AnimationCanvas->Animation3DRoot->Object());
        ASSERT_NE(card3D, nullptr);
        Frames(1);
        EXPECT_TRUE(card3D->GetComponent<Card3D>()->IsActiveAndEnabled());
        EXPECT_TRUE(card3D->ActiveInHierarchy());
        pool3D->StorePoolableInstance(card3D->GetComponent<Card3D>());
        layer.SetActive(false);
        Frames(1);
    }

    WinAnimationManager* Manager = nullptr;
    ObjectPoolManager* Pools = nullptr;
    DebugAnimationCanvas* Panel = nullptr;
};

TEST_F(WinAnimationCollection, HasAtLeastEightNamedAnimationsThreeOfThemOnTheStage) {
    ASSERT_GE(Manager->AnimationCount(), 8);
    std::set<std::string> names;
    int threeD = 0;
    for (const auto& animation : Manager->AnimationTemplates) {
        ASSERT_NE(animation, nullptr);
        EXPECT_FALSE(animation->Name().empty());
        EXPECT_LE(animation->Name().size(), 16u) << "a short name for the popup: " << animation->Name();
        names.insert(animation->Name());
        Engine::SceneObject& clone = scene->Instantiate(*animation, &Manager->AnimationCanvas->Object());
        threeD += clone.GetComponent<AnimationCard3D>() != nullptr ? 1 : 0;
        scene->Destroy(clone);
        Frames(1);
    }
    EXPECT_EQ(names.size(), Manager->AnimationTemplates.size()) << "every name differs";
    EXPECT_GE(threeD, 3);
}

TEST_F(WinAnimationCollection, EveryAnimationPlayedTwentyTimesEndsOnceAndLeavesSceneAndPoolsAsTheyWere) {
    const std::size_t objects = scene->ObjectCount();
    const std::vector<PoolCounts> pools = Counts();
    for (bool fromThePanel : {true, false}) {
        for (int index = 0; index < Manager->AnimationCount(); ++index) {
            const std::string name = Manager->AnimationTemplates[static_cast<std::size_t>(index)]->Name();
            SCOPED_TRACE(name + (fromThePanel ? " from the debug panel" : " in the celebration"));
            for (int play = 0; play < PLAYS; ++play) {
                ASSERT_TRUE(fromThePanel ? PlayFromThePanel(index) : Celebrate(index, play == 0))
                    << "play " << play;
                ASSERT_EQ(scene->ObjectCount(), objects) << "play " << play;
                ASSERT_EQ(Counts(), pools) << "play " << play;
            }
            ExpectPooledCardsAreDrawn();
            EXPECT_EQ(Counts(), pools);
        }
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "ObjectPool has betrayed us"), 0);
}

} // namespace SceneTest

namespace SceneTest {

// The whole scene closed while each animation is in full swing: its trails give their cards back
// while everything goes, without a fault (the sanitizers watch).
TEST_F(WinAnimationCollection, ClosingTheSceneInTheMiddleOfAnyAnimationIsClean) {
    const int count = Manager->AnimationCount();
    for (int index = 0; index < count; ++index) {
        if (index > 0) {
            SetUp();
        }
        Choose(index);
        Manager->ShowWinCanvas();
        for (int frame = 0; frame < 60 * 4 && Manager->CurrentBeat() != Beat::Animation; ++frame) {
            Frames(1);
        }
        Frames(120);
        ASSERT_NE(Manager->AnimationCanvas->AnimationObject(), nullptr) << index;
        DropScene();
    }
}

} // namespace SceneTest
