#include "engine/math/Affine3D.h"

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
    out.T = Apply(inner.T);
    return out;
}

bool Affine3D::Inverse(Affine3D& out) const {
    const float(&m)[3][3] = M;
    float c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    float c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    float c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    float det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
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
    out = r;
    return true;
}

} // namespace Engine
