/*
 * Moves a set of pictures sideways around remembered resting positions, with elapsed at -1 while
 * idle. Pictures must be filled before Restart, which records where each one rests.
 */
#include "view/CardShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"

namespace Quorvel::View {

void CardShake::Restart() {
    // During a shake the pictures are off their places, so the positions recorded at its start are
    // kept.
    if (!Running()) {
        restX.clear();
        for (const auto& ref : Pictures) {
            restX.push_back(ref ? ref->AnchoredPosition().X : 0.0f);
        }
    }
    elapsed = 0.0f;
    Apply(0.0f);
}

void CardShake::Update() {
    if (!Running()) {
        return;
    }
    elapsed += DeltaTime();
    if (Duration <= 0.0f || elapsed >= Duration) {
        Finish();
        return;
    }
    const float t = elapsed / Duration;
    // Swings that die away, starting and ending at rest.
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * Swings * t) * (1.0f - t);
    // With the defaults and a width of 100, the first peak at t = 1/12 is about 6.4 units.
    Apply(swing * Amplitude * Transform().Width());
}

void CardShake::OnDisable() {
    Finish();
}

void CardShake::Apply(float x) {
    offset = x;
    for (std::size_t i = 0; i < Pictures.size() && i < restX.size(); ++i) {
        if (Engine::RectTransform* picture = Pictures[i].Get()) {
            Engine::Vector2 at = picture->AnchoredPosition();
            at.X = restX[i] + x;
            picture->SetAnchoredPosition(at);
        }
    }
}

void CardShake::Finish() {
    if (!Running()) {
        return;
    }
    Apply(0.0f);
    // Marked idle before Destroy, so a later OnDisable finds nothing to finish.
    elapsed = -1.0f;
    GetScene().Destroy(*this);
}

} // namespace Quorvel::View
