/*
 * Builds the skin and the scene that the animation tests share. The CardStage constructor installs
 * the scripted random source, then creates the skin manager, the canvas and, on request, a
 * measured card size; the destructor resets the platform services so that the next test does not
 * inherit them.
 */
#include "game/animation/AnimationTestSupport.h"

#include "engine/ui/RectTransform.h"

namespace AnimationTest {

using Quorvel::Data::CardData;
using Quorvel::Data::CardFrontsData;

std::shared_ptr<const CardData> MakeSkin() {
    auto fronts = std::make_shared<CardFrontsData>();
    // Every field gets a picture of its own, so a pointer is enough to identify a front.
    for (std::size_t i = 0; i < CardFrontsData::FIELD_COUNT; ++i) {
        *fronts->Field(i) = std::make_shared<const Engine::Picture>(2, 2, static_cast<std::uint32_t>(i + 1));
    }
    auto skin = std::make_shared<CardData>();
    skin->CardBack = std::make_shared<const Engine::Picture>(2, 2, 0xff00ff00u);
    skin->CardFronts = fronts;
    return skin;
}

const Engine::Picture* FrontOf(const CardData& skin, Quorvel::Model::CardColor color,
                               Quorvel::Model::CardValue value) {
    return skin.CardFronts->GetFront(color, value).get();
}

CardStage::CardStage(bool withCardSize) {
    Platform::Services::SetRandom(Random);
    Scene.Clock().SetFixedStep(1.0 / 60.0);
    Scene.GetScreen().SetSize(1080, 1920);
    Engine::BuildScope scope(Scene);
    Scene.CreateObject("SkinManager").AddComponent<Quorvel::Manager::SkinManager>().DefaultSkin = Skin;
    Canvas = &Scene.CreateObject("Canvas");
    Canvas->AddComponent<Engine::Canvas>();
    if (withCardSize) {
        Engine::SceneObject& sample = Scene.CreateObject("Sample", Canvas);
        // The sample's height of 10 does not matter: a board card is 120 wide and 120 * 1.5 = 180
        // high.
        sample.Transform().SetSizeDelta({CARD_WIDTH, 10.0f});
        auto& sizes = Scene.CreateObject("CardSizeGetter").AddComponent<Quorvel::View::CardSizeGetter>();
        sizes.SampleForWidth = &sample.Transform();
        sizes.WidthHeightRatio = RATIO;
        // Measures the sample, so the sample and the ratio must be set before this call.
        sizes.SetupCardSize();
    }
}

CardStage::~CardStage() {
    Platform::Services::Reset();
}

void CardStage::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Scene.Frame();
    }
}

} // namespace AnimationTest
