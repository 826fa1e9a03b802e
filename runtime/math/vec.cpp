/*
 * Holds the out-of-line vector arithmetic: angles in degrees, clamped blends and steps of limited
 * length.
 */
#include "runtime/math/vec.hpp"

#include "runtime/math/mathf.hpp"

namespace rt {

float Vec2::angle(Vec2 a, Vec2 b) {
    float denom = std::sqrt(a.sqrLength() * b.sqrLength());
    // With a product of lengths this small there is no usable direction, so the answer is 0 rather
    // than a division by nearly zero.
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos returns NaN; hence the clamp.
    return std::acos(clamp(dot(a, b) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float Vec2::signedAngle(Vec2 a, Vec2 b) {
    float s = sign(a.x * b.y - a.y * b.x);
    return angle(a, b) * s;
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vec2 Vec2::moveTowards(Vec2 current, Vec2 target, float maxDelta) {
    Vec2 d = target - current;
    float len = d.length();
    // Returning target itself avoids overshoot and 0 / 0. From (0, 0) to (3, 4) with maxDelta 2,
    // len is 5 and the result (1.2, 1.6).
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) {
    t = clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.length();
    if (len <= maxDelta || len == 0.0f) return target;
    return current + d / len * maxDelta;
}

Vec4 Vec4::lerp(Vec4 a, Vec4 b, float t) {
    t = clamp01(t);
    return a + (b - a) * t;
}

}  // namespace rt
