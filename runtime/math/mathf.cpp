/*
 * Holds the out-of-line arithmetic behind several math headers: scalar easing and wrapping, colour
 * conversion, box growth and the seeded random source. The angle helpers build on repeat, and the
 * float and integer draws all come down to nextU32. Random is the part with lasting state, so the
 * number and order of its draws decide what later calls return.
 */
#include "runtime/math/mathf.hpp"

#include <cstdint>

#include "runtime/math/color.hpp"
#include "runtime/math/random.hpp"
#include "runtime/math/rect.hpp"

namespace rt {

// From 10 to 20 at t = 0.25 the eased weight is 0.15625, giving 11.5625.
float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

// floor makes negative t wrap upwards: repeat(-30, 360) is 330. The clamp catches rounding that
// lands just outside the range.
float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 3, t = 4 wraps within 6 to 4 and folds back to 2.
float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// The shortest signed turn: 350 to 10 gives 20, 10 to 350 gives -20, and an exact half turn stays
// +180.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // This polynomial approximates exp(-x) and stays stable for long time steps; at deltaTime 0 it
    // is 1.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

Color Color::lerp(Color a, Color b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::fromHex(const char* text, Color& out) {
    if (!text || text[0] != '#') return false;
    std::size_t n = 0;
    while (text[1 + n]) ++n;
    // The length is settled before any digit is read, so the pairs below cannot run past the
    // terminator. out is written on success alone.
    if (n != 6 && n != 8) return false;
    // Digits are checked one by one: strtol would also take a sign or a leading space
    // ("#-1ffff", "# fffff") and turn them into nonsense components.
    auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    unsigned v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < n / 2; ++i) {
        int hi = hexDigit(text[1 + 2 * i]), lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) return false;
        v[i] = static_cast<unsigned>(hi * 16 + lo);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::uint32_t Color::toArgb() const {
    // The unsigned result keeps the shift of alpha by 24 out of the sign bit of an int. A
    // component of 0.5 becomes 128.
    auto c8 = [](float v) { return static_cast<std::uint32_t>(std::lround(clamp01(v) * 255.0f)); };
    return (c8(a) << 24) | (c8(r) << 16) | (c8(g) << 8) | c8(b);
}

void Bounds::encapsulate(Vec3 p) {
    Vec3 mn = min(), mx = max();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    setMinMax(mn, mx);
}

// Two opposite corners are enough for an axis-aligned box.
void Bounds::encapsulate(const Bounds& b) {
    encapsulate(b.min());
    encapsulate(b.max());
}

Vec3 Bounds::closestPoint(Vec3 p) const {
    Vec3 mn = min(), mx = max();
    return {clamp(p.x, mn.x, mx.x), clamp(p.y, mn.y, mx.y), clamp(p.z, mn.z, mx.z)};
}

// xoroshiro128+ seeded through splitmix64: small, fast and identical everywhere.
static std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The two words come from different splitmix states and so differ, which keeps the generator out
// of the all-zero state it could never leave, even for seed 0.
void Random::setSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t s = seed;
    state_[0] = splitmix(s);
    state_[1] = splitmix(s);
}

std::uint32_t Random::nextU32() {
    std::uint64_t s0 = state_[0], s1 = state_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    // The high half is used because the lowest bits of this generator are its weakest.
    return static_cast<std::uint32_t>(result >> 32);
}

float Random::value() { return static_cast<float>(nextU32() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
    // Inclusive of max: use 24 bits over [0, 1].
    float t = static_cast<float>(nextU32() >> 8) * (1.0f / 16777215.0f);
    // min + (max - min) * t can round one step past either end; keep the promise of [min, max].
    float lo = std::min(min, max), hi = std::max(min, max);
    return clamp(min + (max - min) * t, lo, hi);
}

int Random::range(int min, int max) {
    // An empty range makes no draw, so the sequence does not advance.
    if (max <= min) return min;
    std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    // The offset can exceed INT_MAX when the span does; add in 64 bits so it cannot overflow.
    return static_cast<int>(static_cast<std::int64_t>(min) + nextU32() % span);
}

Vec3 Random::insideUnitSphere() {
    // Rejection from the enclosing cube: uniform in volume, on average under two tries.
    for (;;) {
        // Braces fix the order of the three draws as x, y, z, which a function call's arguments
        // would not. Each rejected try uses up three more.
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace rt
