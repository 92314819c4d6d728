/*
 * Builds a throwaway scene object carrying a card-back image and moves it along a straight line,
 * eased in time. Launch sets up the object, both end points and the duration; Update then adds up
 * the frame times and destroys the whole object, image included, once the share of the way reaches
 * one.
 */
#include "view/StockReturnFlight.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "view/EaseCurve.h"
#include "view/MotionStyle.h"

namespace Quorvel::View {

StockReturnFlight* StockReturnFlight::Launch(Engine::RectTransform& layer,
                                             std::shared_ptr<const Engine::Picture> back,
                                             Engine::Vector2 size, Engine::Vector2 pivot,
                                             Engine::Vector2 fromScreen, Engine::Vector2 toScreen,
                                             float seconds) {
    Engine::SceneObject& object =
        layer.Object().GetScene().CreateObject("StockReturnFlight", &layer.Object());
    Engine::RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.SetPicture(std::move(back));
    image.SetRaycastTarget(false);
    auto& flight = object.AddComponent<StockReturnFlight>();
    flight.from = fromScreen;
    flight.to = toScreen;
    Engine::RectUtility::ScreenPointToLocalPointInRectangle(layer, fromScreen, flight.from);
    Engine::RectUtility::ScreenPointToLocalPointInRectangle(layer, toScreen, flight.to);
    // The cap only shortens: under calm motion a flight of 0.25 seconds takes 0.12, while one of
    // 0.1 keeps its length.
    flight.duration = MotionStyle::Calm() ? std::min(seconds, MotionStyle::CALM_FLIGHT_SECONDS) : seconds;
    rect.SetLocalPosition(flight.from);
    return &flight;
}

void StockReturnFlight::Update() {
    elapsed += DeltaTime();
    // A duration of zero or less counts as finished, which avoids the division and ends the flight
    // at its target on the first update.
    const float progress = duration > 0.0f ? std::min(elapsed / duration, 1.0f) : 1.0f;
    const float eased =
        std::clamp(EaseCurve::InOut({0.0f, 0.0f}, {1.0f, 1.0f}).Evaluate(progress), 0.0f, 1.0f);
    Transform().SetLocalPosition(from + (to - from) * eased);
    if (progress >= 1.0f) {
        Object().GetScene().Destroy(Object());
    }
}

} // namespace Quorvel::View
