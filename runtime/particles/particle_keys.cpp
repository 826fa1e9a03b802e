/*
 * Evaluates size and colour keys at a given age. Both functions settle the cases of no keys and of
 * an age up to the first key, then let bracket find the pair to blend, and take the last key when
 * it finds none.
 */
#include "runtime/particles/particle_keys.hpp"

#include "runtime/math/mathf.hpp"

namespace rt {

namespace {

// Index i such that keys[i].time <= t < keys[i + 1].time, with the fraction between them.
template <class K>
bool bracket(const std::vector<K>& keys, float t, std::size_t& i, float& f) {
    // The first later key ends the search, so with two keys at 0.5 a t of 0.5 starts from the
    // second: equal times make a jump.
    for (i = 0; i + 1 < keys.size(); ++i)
        if (t < keys[i + 1].time) {
            const float span = keys[i + 1].time - keys[i].time;
            f = span > 0 ? clamp01((t - keys[i].time) / span) : 1.0f;
            return true;
        }
    return false;
}

}  // namespace

float evaluateSize(const std::vector<ParticleSizeKey>& keys, float t) {
    if (keys.empty()) return 1;
    if (t <= keys.front().time) return keys.front().size;
    std::size_t i = 0;
    float f = 0;
    if (!bracket(keys, t, i, f)) return keys.back().size;
    // f is already within 0..1. Sizes 1 at time 0 and 0 at time 1 give 0.75 at t 0.25.
    return lerpUnclamped(keys[i].size, keys[i + 1].size, f);
}

Color evaluateColor(const std::vector<ParticleColorKey>& keys, float t) {
    if (keys.empty()) return Color::white();
    if (t <= keys.front().time) return keys.front().color;
    std::size_t i = 0;
    float f = 0;
    if (!bracket(keys, t, i, f)) return keys.back().color;
    return Color::lerp(keys[i].color, keys[i + 1].color, f);
}

}  // namespace rt
