#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::View {

// A short sideways shake of a card's pictures, the answer to a tap that has no move. Only the
// pictures move, so the card keeps its place in its stack and its button stays where it was; no
// input lock is taken. Removes itself when done, and puts the pictures back if cut short.
class CardShake final : public Engine::Behaviour {
public:
    static constexpr float DEFAULT_DURATION = 0.3f;
    // Share of the card's width at the widest swing.
    static constexpr float DEFAULT_AMPLITUDE = 0.07f;
    static constexpr float DEFAULT_SWINGS = 3.0f;

    float Duration = DEFAULT_DURATION;
    float Amplitude = DEFAULT_AMPLITUDE;
    float Swings = DEFAULT_SWINGS;
    // What moves; each keeps its own resting place.
    std::vector<Engine::Ref<Engine::RectTransform>> Pictures;

    // Starts over from the resting place.
    void Restart();
    bool Running() const { return elapsed >= 0.0f; }
    // The sideways offset now, in the card's own units.
    float Offset() const { return offset; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Apply(float x);
    void Finish();

    float elapsed = -1.0f;
    float offset = 0.0f;
    std::vector<float> restX;
};

} // namespace Quorvel::View
