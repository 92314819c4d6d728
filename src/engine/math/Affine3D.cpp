/*
 * Builds, composes and inverts 3D maps, and splits them back into translation, Euler angles and
 * scale. FromTrs fixes the convention: rotation columns multiplied by the scale, with the rotation
 * order Ry * Rx * Rz. Decompose undoes exactly those steps, so a change to the order or the signs
 * in one must be matched in the other.
 */
#include "engine/math/Affine3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

Affine3D Affine3D::FromTrs(Vector3 translation, Vector3 euler, Vector3 scale) {
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    float cx = std::cos(euler.X * toRadians), sx = std::sin(euler.X * toRadians);
    float cy = std::cos(euler.Y * toRadians), sy = std::sin(euler.Y * toRadians);
    float cz = std::cos(euler.Z * toRadians), sz = std::sin(euler.Z * toRadians);
    // R = Ry * Rx * Rz
    float r[3][3] = {{cy * cz + sy * sx * sz, -cy * sz + sy * sx * cz, sy * cx},
                     {cx * sz, cx * cz, -sx},
                     {-sy * cz + cy * sx * sz, sy * sz + cy * sx * cz, cy * cx}};
    Affine3D a;
    float s[3] = {scale.X, scale.Y, scale.Z};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Scaling column j, not row j, makes the scale act on the input axes before the
            // rotation.
            a.M[i][j] = r[i][j] * s[j];
        }
    }
    a.T = translation;
    return a;
}

Affine3D Affine3D::operator*(const Affine3D& inner) const {
    Affine3D out;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            out.M[i][j] = M[i][0] * inner.M[0][j] + M[i][1] * inner.M[1][j] + M[i][2] * inner.M[2][j];
        }
    }
    // The inner translation goes through the whole outer map, its linear part as well as its
    // offset.
    out.T = Apply(inner.T);
    return out;
}

bool Affine3D::Inverse(Affine3D& out) const {
    const float(&m)[3][3] = M;
    // Cofactors of the first row, used twice: for the determinant and as the first column of the
    // inverse.
    float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    // The limit is on the product of the scales, so small but regular maps fail too: a uniform
    // scale of 0.00005 gives 1.25e-13.
    if (!std::isfinite(det) || std::fabs(det) < 1e-12f) {
        return false;
    }
    float inv = 1.0f / det;
    Affine3D r;
    r.M[0][0] = c00 * inv;
    r.M[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r.M[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r.M[1][0] = c01 * inv;
    r.M[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r.M[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r.M[2][0] = c02 * inv;
    r.M[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r.M[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    Vector3 t = r.ApplyDirection(T);
    r.T = {-t.X, -t.Y, -t.Z};
    // Written last, so `out` may be this same map.
    out = r;
    return true;
}

bool Affine3D::Decompose(Vector3& translation, Vector3& eulerDegrees, Vector3& scale) const {
    float s[3];
    for (int j = 0; j < 3; ++j) {
        // Rotation columns have length 1, so the length of a column is the size of that axis's
        // scale.
        s[j] = std::sqrt(M[0][j] * M[0][j] + M[1][j] * M[1][j] + M[2][j] * M[2][j]);
        if (!std::isfinite(s[j]) || s[j] < 1e-12f) {
            return false;
        }
    }
    float det = M[0][0] * (M[1][1] * M[2][2] - M[1][2] * M[2][1]) -
                M[0][1] * (M[1][0] * M[2][2] - M[1][2] * M[2][0]) +
                M[0][2] * (M[1][0] * M[2][1] - M[1][1] * M[2][0]);
    // A negative determinant means an odd number of mirrored axes, but not which ones, so x takes
    // the sign. Scale (1, -1, 1) without rotation comes back as (-1, 1, 1) with a half turn about
    // z.
    if (det < 0.0f) {
        s[0] = -s[0];
    }
    float r[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = M[i][j] / s[j];
        }
    }
    // R = Ry * Rx * Rz: r[1][2] = -sin x, r[0][2] = sin y cos x, r[2][2] = cos y cos x,
    // r[1][0] = cos x sin z, r[1][1] = cos x cos z.
    constexpr float toDegrees = 180.0f / std::numbers::pi_v<float>;
    // Rounding can push the value just past 1, where asin would give NaN.
    float sx = std::clamp(-r[1][2], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Near 90 degrees cos x approaches 0 and the arguments of both atan2 calls fade into rounding
    // noise. The limit 0.99999 is a pitch of about 89.74 degrees.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(r[0][2], r[2][2]);
        z = std::atan2(r[1][0], r[1][1]);
    } else {
        // Looking straight up or down only y +- z is fixed: put it all on y.
        y = std::atan2(-r[2][0], r[0][0]);
    }
    translation = T;
    eulerDegrees = {x * toDegrees, y * toDegrees, z * toDegrees};
    scale = {s[0], s[1], s[2]};
    return true;
}

} // namespace Engine
