// Scalar helpers shared by the whole game: interpolation, clamping, smoothing and wrapping.
#pragma once
#include <algorithm>
#include <cmath>

namespace rt {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1.17549435e-38f;

inline float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }
// t is clamped to 0..1.
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }
// Hermite easing between from and to: 3t^2 - 2t^3 with t clamped to 0..1.
float smoothStep(float from, float to, float t);
float moveTowards(float current, float target, float maxDelta);
// t wrapped into 0..length.
float repeat(float t, float length);
// t bounced back and forth between 0 and length.
float pingPong(float t, float length);
// +1 for zero and positive values, -1 for negative ones.
inline float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8);
}
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
// Critically damped smoothing toward target without a speed cap; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
inline int roundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }  // halves to even
inline int floorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int ceilToInt(float v) { return static_cast<int>(std::ceil(v)); }

}  // namespace rt
