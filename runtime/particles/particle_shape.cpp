/*
 * Turns shape settings and random draws into a starting offset and a direction for one particle.
 * Each case picks its own angle and place, and the common offset is added last, in the emitter's
 * axes.
 */
#include "runtime/particles/particle_shape.hpp"

#include <cmath>

#include "runtime/math/mathf.hpp"

namespace rt {

namespace {

// Positive degrees turn counter-clockwise: (0, 1) turned by 90 becomes (-1, 0).
Vec2 turned(Vec2 v, float degrees) {
    const float a = degrees * kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 unitAt(float degrees) {
    const float a = degrees * kDeg2Rad;
    return {std::cos(a), std::sin(a)};
}

}  // namespace

ParticleSpawn sampleShape(const ParticleShapeSettings& s, Random& random, int index, int count, float startAngle) {
    // A zero direction in data would give motionless particles with no warning: up instead.
    const Vec2 dir = s.direction.sqrLength() > 0 ? s.direction.normalized() : Vec2::up();
    auto around = [&] {
        // Index 1 of 4 from 30 degrees lands at 120. This branch draws no random number, so
        // evenSpacing changes the sequence that follows.
        if (s.evenSpacing && count > 0)
            return startAngle + 360.0f * static_cast<float>(index) / static_cast<float>(count);
        return random.range(0.0f, 360.0f);
    };
    ParticleSpawn out;
    switch (s.shape) {
        case ParticleShape::Point:
            out.direction = unitAt(around());
            break;
        case ParticleShape::Circle: {
            const Vec2 u = unitAt(around());
            // The draw is made even with thickness 0, so thickness does not alter the random
            // sequence. Radius 2, thickness 0.5 and a draw of 0.5 give 1.5.
            const float r = s.radius * (1 - clamp01(s.radiusThickness) * random.value());
            out.offset = u * r;
            out.direction = u;
            break;
        }
        case ParticleShape::Cone:
            out.direction = turned(dir, random.range(-s.angle, s.angle));
            break;
        case ParticleShape::Box: {
            // Separate statements fix the order of the draws: x, then y, then the angle.
            const float x = random.range(-0.5f, 0.5f) * s.boxSize.x;
            const float y = random.range(-0.5f, 0.5f) * s.boxSize.y;
            out.offset = {x, y};
            out.direction = turned(dir, random.range(-s.angle, s.angle));
            break;
        }
    }
    out.offset += s.offset;
    return out;
}

}  // namespace rt
