#pragma once

// Pieces shared by the win celebration's tests: a random source that answers from a script, a
// skin whose pictures tell the cards apart, and a scene with the skin manager and a card size.

#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include <string>

#include "animation/ICardTrail.h"
#include "data/CardData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "manager/SkinManager.h"
#include "model/CardModel.h"
#include "platform/Services.h"
#include "view/CardSizeGetter.h"

namespace AnimationTest {

// Integers come from the script in order (each clamped into the range asked for); once it runs
// out, the values of the range in turn. Every range asked for is noted.
class ScriptedRandom final : public Platform::IRandom {
public:
    std::deque<int> Script;
    std::vector<std::pair<int, int>> Asked;

    void Seed(std::uint64_t) override {}
    double Value() override { return 0.0; }
    int Range(int minInclusive, int maxExclusive) override {
        Asked.emplace_back(minInclusive, maxExclusive);
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        int value = minInclusive + (fallback++ % (maxExclusive - minInclusive));
        if (!Script.empty()) {
            value = Script.front();
            Script.pop_front();
        }
        return value < minInclusive ? minInclusive : value >= maxExclusive ? maxExclusive - 1 : value;
    }
    float Range(float minInclusive, float) override { return minInclusive; }

private:
    int fallback = 0;
};

// A card trail that only notes when it is emptied.
struct FakeTrail : Engine::Behaviour, Quorvel::Animation::ICardTrail {
    std::vector<std::string>* Journal = nullptr;
    bool ThreeD = false;
    void CleanCards() override {
        if (Journal != nullptr) {
            Journal->push_back(Object().Name());
        }
    }
    bool HoldsCards3D() const override { return ThreeD; }
};

// A distinct 2 x 2 picture for every front, another for the back.
std::shared_ptr<const Quorvel::Data::CardData> MakeSkin();
const Engine::Picture* FrontOf(const Quorvel::Data::CardData& skin, Quorvel::Model::CardColor color,
                               Quorvel::Model::CardValue value);

// A scene on a fixed 1/60 s step (1080 x 1920, canvas scale 1) with the skin manager, a canvas and,
// when asked, a card size getter that measured cards of CARD_WIDTH.
struct CardStage {
    static constexpr float CARD_WIDTH = 120.0f;
    static constexpr float RATIO = 1.5f;

    explicit CardStage(bool withCardSize = true);
    ~CardStage();
    void Frames(int count);

    std::shared_ptr<ScriptedRandom> Random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<const Quorvel::Data::CardData> Skin = MakeSkin();
    Engine::Scene Scene;
    Engine::SceneObject* Canvas = nullptr;
};

} // namespace AnimationTest
