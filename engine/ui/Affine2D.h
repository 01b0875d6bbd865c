#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace nk {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D FromTransform(Vector2 position, float degrees, Vector2 scale) {
        float r = degrees * kDeg2Rad;
        float cs = degrees == 0 ? 1.0f : std::cos(r), sn = degrees == 0 ? 0.0f : std::sin(r);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float Determinant() const { return a * d - b * c; }
    // False when the map is degenerate (a zero scale); out is left as is then.
    bool Inverse(Affine2D& out) const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return false;
        float k = 1 / det;
        out = {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
        return true;
    }
    // Rotation in degrees and scale, for drawing.
    float RotationDegrees() const { return std::atan2(b, a) * kRad2Deg; }
    Vector2 Scale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
};

}  // namespace nk
