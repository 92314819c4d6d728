#pragma once

namespace Quorvel::Animation {

// What a card trail of a win animation offers the holder on the animation's root: it gives every
// card it took from a pool back (CleanCards). Flat trails are emptied before 3D ones.
class ICardTrail {
public:
    virtual ~ICardTrail() = default;

    virtual void CleanCards() = 0;
    // True for a trail of 3D cards.
    virtual bool HoldsCards3D() const = 0;
};

} // namespace Quorvel::Animation
