#pragma once

// A stage for card trails: the animation test stage with the pool registry and one pool of each
// animated card kind (empty reserves, so the counts tell what the trails took), and a journal
// modifier that notes every event it is told.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "animation/CardTrailModifier.h"
#include "engine/core/Ref.h"
#include "engine/stage/Transform3D.h"
#include "game/animation/AnimationTestSupport.h"
#include "manager/ObjectPoolManager.h"
#include "pool/ObjectPool.h"

namespace AnimationTest {

struct TrailStage : CardStage {
    // Pools' reserves of `reserve` cards each; the registry indexes them in the first frame.
    explicit TrailStage(int reserve = 0);

    ObjectPool* FlatPool = nullptr;
    ObjectPool* Pool3D = nullptr;
    Engine::SceneObject* Registry = nullptr;
    // A 3D root under the canvas, for 3D heads and cards.
    Engine::SceneObject* Stage3D = nullptr;

    // A rectangle of 10 x 10 centred on the point `at` of the canvas (pivot in the middle).
    Engine::SceneObject& Head(const char* name, Engine::Vector2 at, Engine::SceneObject* parent = nullptr);
    // True when the object is drawn: active, and its graphics are in the scene's draw list.
    bool IsDrawn(const Engine::SceneObject& object);
};

// Notes "<event> <card>" for every call; a card given back is noted with whether it was still
// active (in use) when the modifier heard of it. The lines are shared, so that they can be read
// after the modifier has gone.
class JournalModifier final : public Quorvel::Animation::CardTrailModifier {
public:
    std::shared_ptr<std::vector<std::string>> Lines = std::make_shared<std::vector<std::string>>();
    std::vector<std::string>& Journal = *Lines;

    void OnSetupCards(const std::vector<Engine::Ref<Quorvel::Animation::CardInAnimation>>& cards) override {
        Journal.push_back("setup " + std::to_string(cards.size()));
    }
    void OnCardInstantiated(Quorvel::Animation::CardInAnimation& card) override { Note("joined", card); }
    void OnCardCleared(Quorvel::Animation::CardInAnimation& card) override {
        Note(card.Object().ActiveSelf() ? "cleared in use" : "cleared idle", card);
    }
    void OnTrailPositionAdded(Engine::Vector3) override { Journal.push_back("recorded"); }
    void OnCardPositionSet(Quorvel::Animation::CardInAnimation& card) override { Note("placed", card); }
    void OnRefreshCardsSetup() override { Journal.push_back("refreshed"); }
    void OnSetupCards(const std::vector<Engine::Ref<Quorvel::Animation::Card3D>>& cards) override {
        Journal.push_back("setup3D " + std::to_string(cards.size()));
    }
    void OnCardInstantiated(Quorvel::Animation::Card3D& card) override { Note("joined3D", card); }
    void OnCardCleared(Quorvel::Animation::Card3D& card) override { Note("cleared3D", card); }
    void OnCardPositionSet(Quorvel::Animation::Card3D& card) override { Note("placed3D", card); }

    int Count(const std::string& prefix) const { return CountIn(*Lines, prefix); }
    static int CountIn(const std::vector<std::string>& lines, const std::string& prefix);
    void Clear() { Journal.clear(); }

private:
    void Note(const char* what, const Engine::Component& card) {
        Journal.push_back(std::string(what) + " " + std::to_string(reinterpret_cast<std::uintptr_t>(&card)));
    }
};

} // namespace AnimationTest
