// The one seeded random source of a run: the same seed gives the same sequence on every machine.
#pragma once
#include <cstdint>

#include "runtime/math/vec.hpp"

namespace rt {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
    void setSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }
    std::uint32_t nextU32();
    // Uniform in [0, 1).
    float value();
    // Uniform in [min, max] for floats.
    float range(float min, float max);
    // Uniform in [min, max) for integers; min when max <= min.
    int range(int min, int max);
    bool chance(float probability) { return value() < probability; }
    // Uniform over the ball of radius 1 (its surface included).
    Vec3 insideUnitSphere();

private:
    std::uint64_t seed_ = 1;
    std::uint64_t state_[2] = {0, 0};
};

}  // namespace rt
