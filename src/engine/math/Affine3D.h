#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A 3D affine map: a 3 x 3 linear part M (row-major) and a translation T; p -> M p + T.
struct Affine3D {
    float M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vector3 T;

    // Translate * rotate * scale, the rotation from Euler angles in degrees applied about z, then
    // x, then y.
    static Affine3D FromTrs(Vector3 translation, Vector3 eulerDegrees, Vector3 scale);

    Vector3 Apply(Vector3 p) const {
        return {M[0][0] * p.X + M[0][1] * p.Y + M[0][2] * p.Z + T.X,
                M[1][0] * p.X + M[1][1] * p.Y + M[1][2] * p.Z + T.Y,
                M[2][0] * p.X + M[2][1] * p.Y + M[2][2] * p.Z + T.Z};
    }
    // The linear part only (directions).
    Vector3 ApplyDirection(Vector3 d) const {
        return {M[0][0] * d.X + M[0][1] * d.Y + M[0][2] * d.Z, M[1][0] * d.X + M[1][1] * d.Y + M[1][2] * d.Z,
                M[2][0] * d.X + M[2][1] * d.Y + M[2][2] * d.Z};
    }
    Affine3D operator*(const Affine3D& inner) const;
    // False when the map collapses a dimension.
    bool Inverse(Affine3D& out) const;
    // The translation, Euler angles (degrees, in FromTrs's order) and scale that FromTrs would
    // turn back into this map; exact for maps without shear. A mirrored map gets a negative x
    // scale. False (and nothing written) when the map collapses a dimension.
    bool Decompose(Vector3& translation, Vector3& eulerDegrees, Vector3& scale) const;
};

} // namespace Engine
