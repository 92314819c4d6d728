/*
 * Draws the four suit symbols as closed curves in a unit box and fits them to a given rectangle.
 * Add selects one outline, draws it into a local path whose transform leads from the unit box to
 * the caller's coordinates, then appends that to the caller's path; Make runs Add on a fresh path.
 */
#include "content/skin/SuitShape.h"

namespace Content {

namespace {

// Each outline is drawn in the unit box [-0.5, 0.5]^2, y down.
void Heart(Path& p) {
    p.MoveTo({0.0f, -0.30f});
    p.CubicTo({0.10f, -0.52f}, {0.50f, -0.56f}, {0.50f, -0.17f});
    p.CubicTo({0.50f, 0.10f}, {0.18f, 0.26f}, {0.0f, 0.50f});
    p.CubicTo({-0.18f, 0.26f}, {-0.50f, 0.10f}, {-0.50f, -0.17f});
    p.CubicTo({-0.50f, -0.56f}, {-0.10f, -0.52f}, {0.0f, -0.30f});
    p.Close();
}

void Diamond(Path& p) {
    p.MoveTo({0.0f, -0.5f});
    p.QuadTo({0.15f, -0.22f}, {0.42f, 0.0f});
    p.QuadTo({0.15f, 0.22f}, {0.0f, 0.5f});
    p.QuadTo({-0.15f, 0.22f}, {-0.42f, 0.0f});
    p.QuadTo({-0.15f, -0.22f}, {0.0f, -0.5f});
    p.Close();
}

// `top` has to lie inside the symbol's body so that stem and body overlap without a gap: Spade
// passes 0.15 while its lower edge is at 0.25.
void Stem(Path& p, float top) {
    p.MoveTo({-0.045f, top});
    p.QuadTo({-0.04f, 0.40f}, {-0.22f, 0.5f});
    p.LineTo({0.22f, 0.5f});
    p.QuadTo({0.04f, 0.40f}, {0.045f, top});
    p.Close();
}

void Club(Path& p) {
    const float r = 0.225f;
    p.AddCircle({0.0f, -0.5f + r}, r);
    p.AddCircle({-0.5f + r, 0.09f}, r);
    p.AddCircle({0.5f - r, 0.09f}, r);
    // Covers the gap between the three lobes, whose edges stop 0.05 short of the middle.
    p.AddCircle({0.0f, 0.02f}, 0.13f);
    Stem(p, 0.0f);
}

void Spade(Path& p) {
    p.MoveTo({0.0f, -0.5f});
    p.CubicTo({0.16f, -0.27f}, {0.50f, -0.13f}, {0.50f, 0.12f});
    p.CubicTo({0.50f, 0.36f}, {0.20f, 0.42f}, {0.04f, 0.25f});
    p.LineTo({-0.04f, 0.25f});
    p.CubicTo({-0.20f, 0.42f}, {-0.50f, 0.36f}, {-0.50f, 0.12f});
    p.CubicTo({-0.50f, -0.13f}, {-0.16f, -0.27f}, {0.0f, -0.5f});
    p.Close();
    Stem(p, 0.15f);
}

} // namespace

void SuitShape::Add(Path& path, Suit suit, const PixelRect& box, bool upsideDown) {
    // `box` is applied first and the caller's transform second; swapped, the symbol would land in
    // the wrong place on a scaled or rotated path.
    Path local(Affine::UnitBox(box, upsideDown).Then(path.Transform()));
    switch (suit) {
    case Suit::Heart:
        Heart(local);
        break;
    case Suit::Diamond:
        Diamond(local);
        break;
    case Suit::Club:
        Club(local);
        break;
    case Suit::Spade:
        Spade(local);
        break;
    }
    path.Append(local);
}

Path SuitShape::Make(Suit suit, const PixelRect& box, bool upsideDown) {
    Path path;
    Add(path, suit, box, upsideDown);
    return path;
}

} // namespace Content
