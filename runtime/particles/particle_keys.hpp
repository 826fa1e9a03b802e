// Keys of a particle's change over its life: a size multiplier and a colour multiplier, each
// given at a few points of the normalised age (0 = born, 1 = dies) and interpolated linearly.
#pragma once
#include <vector>

#include "runtime/math/color.hpp"
#include "runtime/reflect/field_traits.hpp"

namespace rt {

struct ParticleSizeKey {
    float time = 0;   // normalised age, 0..1
    float size = 1;   // multiplies the particle's start size

    static void describe(Fields<ParticleSizeKey>& f) {
        f.field("time", &ParticleSizeKey::time).field("size", &ParticleSizeKey::size);
    }
};

struct ParticleColorKey {
    float time = 0;               // normalised age, 0..1
    Color color = Color::white();  // multiplies the particle's start colour (alpha too)

    static void describe(Fields<ParticleColorKey>& f) {
        f.field("time", &ParticleColorKey::time).field("color", &ParticleColorKey::color);
    }
};

// The value at normalised age t: the first key's before it, the last key's after it, and 1
// (white) when there are no keys. Keys must be in order of time (the component sorts them).
float evaluateSize(const std::vector<ParticleSizeKey>& keys, float t);
Color evaluateColor(const std::vector<ParticleColorKey>& keys, float t);

}  // namespace rt
