// Where a particle is born and which way it starts moving, in the emitter's own axes:
//   Point   at the emitter, in any direction;
//   Circle  on a circle of `radius` (radiusThickness 0) or anywhere inside it (1), moving
//           outward from the centre;
//   Cone    at the emitter, along `direction` turned by up to `angle` degrees either way;
//   Box     anywhere in a box of `boxSize` centred on the emitter, along `direction` turned by
//           up to `angle` degrees either way.
// `offset` moves the whole shape away from the emitter (dust born just above the feet).
// With `evenSpacing`, the particles emitted together by Point and Circle shapes are spread at
// equal angles around it (a tidy ring), from a random starting angle.
#pragma once
#include "runtime/math/random.hpp"
#include "runtime/math/vec.hpp"
#include "runtime/reflect/field_traits.hpp"

namespace rt {

enum class ParticleShape { Point, Circle, Cone, Box };

}  // namespace rt

// The names come before any field list uses the enumeration.
RT_ENUM_NAMES(rt::ParticleShape, "Point", "Circle", "Cone", "Box");

namespace rt {

struct ParticleShapeSettings {
    ParticleShape shape = ParticleShape::Cone;
    float radius = 0.5f;
    float radiusThickness = 1;
    float angle = 25;
    Vec2 boxSize{1, 1};
    Vec2 direction{0, 1};
    Vec2 offset{0, 0};
    bool evenSpacing = false;

    static void describe(Fields<ParticleShapeSettings>& f) {
        f.field("type", &ParticleShapeSettings::shape)
            .field("radius", &ParticleShapeSettings::radius)
            .field("radiusThickness", &ParticleShapeSettings::radiusThickness)
            .field("angle", &ParticleShapeSettings::angle)
            .field("boxSize", &ParticleShapeSettings::boxSize)
            .field("direction", &ParticleShapeSettings::direction)
            .field("offset", &ParticleShapeSettings::offset)
            .field("evenSpacing", &ParticleShapeSettings::evenSpacing);
    }
};

struct ParticleSpawn {
    Vec2 offset;     // from the emitter
    Vec2 direction;  // unit length
};

// Draws the random numbers in a fixed order for each shape, so that a seed repeats a run.
// `index` of `count` particles emitted together, from `startAngle` degrees (evenSpacing).
ParticleSpawn sampleShape(const ParticleShapeSettings& s, Random& random, int index = 0, int count = 1,
                          float startAngle = 0);

}  // namespace rt
