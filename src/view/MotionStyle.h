#pragma once

namespace Quorvel::View {

// How the cards move: calm (the player's "Reduce motion", or the system's wish where the player
// has not chosen) or lively. Calm, a flight is a short slide, the deal lays every card at once and
// the finishing run keeps a brisk pace; the board at rest is the same.
class MotionStyle {
public:
    static constexpr float CALM_FLIGHT_SECONDS = 0.12f;
    static constexpr float CALM_CARD_INTERVAL = 0.05f;

    // From the current profile; lively without one.
    static bool Calm();
};

} // namespace Quorvel::View
