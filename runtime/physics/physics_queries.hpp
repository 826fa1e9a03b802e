// Ray, shape-cast and overlap queries over the layer trees. They walk the trees directly (their
// templated callbacks cost no virtual call per candidate) so that the layer mask, the trigger
// flag and "starts inside" are handled in one pass, and they reuse scratch buffers instead of
// allocating: each result stays valid until the next query of the same kind.
#pragma once
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "runtime/physics/layer_trees.hpp"
#include "runtime/physics/ray_candidates.hpp"
#include "runtime/physics/raycast_hit.hpp"

namespace rt {
class Collider;
}

namespace rt::detail {

// A query's filter with the trigger setting resolved.
struct Filter {
    LayerMask mask = kAllLayers;
    bool triggers = true;
};

// A query hit before it is turned into a RaycastHit.
struct RawHit {
    float distance = 0;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
    Collider* collider = nullptr;
    std::uint64_t serial = 0;
};

class WorldQueries {
public:
    explicit WorldQueries(const LayerTrees& trees) : trees_(trees) {}

    // Results sorted by distance (creation order on ties), one per collider; `all` false
    // keeps the nearest only.
    const std::vector<RawHit>& raycast(b2Vec2 origin, b2Vec2 direction, float distance, Filter filter, bool all);
    const std::vector<RawHit>& shapeCast(const b2Vec2* vertices, int count, float radius, b2Vec2 center,
                                         b2Vec2 direction, float distance, Filter filter, bool all);
    // Colliders in creation order; `all` false keeps the first.
    const std::vector<Collider*>& overlapShape(const b2Vec2* vertices, int count, float radius, Filter filter, bool all);
    const std::vector<Collider*>& overlapPoint(b2Vec2 point, Filter filter, bool all);
    void gatherCandidates(b2Vec2 lower, b2Vec2 upper, LayerMask mask, RayCandidates& out) const;
    // Whether `c` still answers every ray inside [lower, upper] on `mask`.
    bool stillHold(const RayCandidates& c, b2Vec2 lower, b2Vec2 upper, LayerMask mask) const;
    // All hits of the ray among the candidates, as raycast(..., all = true) finds them; nullptr
    // when the candidates cannot answer it and the whole world must.
    const std::vector<RawHit>* raycastAmong(const RayCandidates& candidates, b2Vec2 origin, b2Vec2 direction,
                                            float distance, Filter filter);

private:
    void overlapPointInto(b2Vec2 point, Filter filter, bool all, std::vector<Collider*>& out) const;
    // Limits an unlimited distance to what can still hit something.
    float reachFrom(b2Vec2 origin, float distance) const;

    const LayerTrees& trees_;
    std::vector<RawHit> rawHits_;
    std::vector<Collider*> overlapHits_;
    std::vector<Collider*> startHits_;
};

}  // namespace rt::detail
