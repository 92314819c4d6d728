#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::View {

// Measures the card size once the board is laid out: a sample element that the layout sizes like
// one card column gives the width, a fixed ratio the height. Exists once; a second getter removes
// itself (its object stays).
class CardSizeGetter final : public Engine::Behaviour, public Engine::SingleInstance<CardSizeGetter> {
public:
    static constexpr float DEFAULT_WIDTH_HEIGHT_RATIO = 1.596f;

    // Set in the scene: a layout element whose laid-out width is the width of one card.
    Engine::Ref<Engine::RectTransform> SampleForWidth;
    // Card height divided by card width (0.5 to 2.0).
    float WidthHeightRatio = DEFAULT_WIDTH_HEIGHT_RATIO;
    // Set in the scene: the game manager the measured size is passed to.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;

    // Measures the sample as laid out now and passes the size on to the game manager, which keeps
    // the first size it is given.
    void SetupCardSize();
    Engine::Vector2 CardSize() const { return cardSize; }

protected:
    // Claims the single instance, or removes this component.
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Vector2 cardSize;
};

} // namespace Quorvel::View
