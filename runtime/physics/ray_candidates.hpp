// The colliders around an area, found by one broad-phase query (Physics::gatherCandidates), so
// that the many short rays a kinematic body casts in one move are tested against just these
// instead of each walking the whole broad phase again.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/math/vec.hpp"
#include "runtime/physics/raycast_hit.hpp"

namespace rt {

namespace detail {
class WorldQueries;
// One broad-phase entry (a Box2D fixture, kept opaque here) and its box there.
struct RayCandidate {
    const void* fixture = nullptr;
    float lowerX = 0, lowerY = 0, upperX = 0, upperY = 0;
};
}  // namespace detail

class RayCandidates {
public:
    // Corners of the area they were gathered for (either may be infinite).
    Vec2 lower() const { return lower_; }
    Vec2 upper() const { return upper_; }
    LayerMask mask() const { return mask_; }
    std::size_t size() const { return entries_.size(); }

private:
    friend class detail::WorldQueries;
    std::vector<detail::RayCandidate> entries_;
    Vec2 lower_, upper_;
    LayerMask mask_ = 0;
    // The world's state when gathered: any later change (a step, a sync, a collider added or
    // removed) makes them stale, and rays then go to the whole world.
    std::uint64_t epoch_ = 0;
    bool gathered_ = false;
};

}  // namespace rt
