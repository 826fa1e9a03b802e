#include "runtime/physics/physics_queries.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "runtime/physics/body_sync.hpp"
#include "runtime/physics/collider.hpp"

namespace rt::detail {

namespace {

// Shapes closer than this count as touching (Box2D's own overlap test uses the same).
constexpr float kTouch = 10.0f * FLT_EPSILON;

// The fixture carries its collider's layer (as of the last sync) in its filter data, so that
// most candidates are turned down without leaving the fixture.
Collider* accept(const b2Fixture* f, LayerMask mask, bool triggers) {
    if (!triggers && f->IsSensor()) return nullptr;
    if (((mask >> (f->GetFilterData().categoryBits & 31u)) & 1u) == 0) return nullptr;
    Collider* c = colliderOf(f);
    return c->isAlive() ? c : nullptr;
}

bool rounded(const b2Shape& s) {
    return s.GetType() != b2Shape::e_circle && s.m_radius > b2_polygonRadius + 1e-6f;
}

bool contains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y && p.y <= box.upperBound.y;
}

struct CastResult {
    enum Kind { Miss, Overlap, Hit } kind = Miss;
    float distance = 0;
    b2Vec2 point{0, 0};
    b2Vec2 normal{0, 0};
};

// Distance from a shape (its core, without the rounding radius) to a point, with the closest points.
b2DistanceOutput distanceToPoint(const b2DistanceProxy& shape, const b2Transform& xf, const b2Vec2& point) {
    b2DistanceInput in;
    in.proxyA = shape;
    in.proxyB.Set(&point, 1, 0.0f);
    in.transformA = xf;
    in.transformB.SetIdentity();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out;
}

// Point of the target nearest `center` (on its surface), or `center` when it is inside.
b2Vec2 nearestPoint(const b2DistanceProxy& target, const b2Transform& xf, float radius, b2Vec2 center) {
    b2DistanceOutput out = distanceToPoint(target, xf, center);
    if (out.distance <= radius + kTouch) return center;
    b2Vec2 n = (1.0f / out.distance) * (center - out.pointA);
    return out.pointA + radius * n;
}

// Sweeps `moving` (placed at `start`, not turned) along the unit direction up to maxDistance
// against one child shape of a fixture. The distance between two convex shapes along a straight
// sweep is convex, so stepping by separation / closing speed never passes the contact and closes
// in quickly (at once for flat faces).
CastResult castAgainst(const b2Fixture& f, int child, const b2DistanceProxy& moving, float movingRadius, b2Vec2 start,
                       b2Vec2 dir, float maxDistance) {
    CastResult r;
    b2DistanceInput in;
    in.proxyA.Set(f.GetShape(), child);
    in.proxyB = moving;
    in.transformA = f.GetBody()->GetTransform();
    in.transformB.Set(start, 0.0f);
    in.useRadii = false;
    const float radiusA = queryRadius(*f.GetShape());
    const float radius = radiusA + movingRadius;
    const float tolerance = 1e-4f + 1e-6f * (std::fabs(start.x) + std::fabs(start.y));
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    float t = 0;
    for (int iter = 0; iter < 32; ++iter) {
        in.transformB.p = start + t * dir;
        b2Distance(&out, &cache, &in);
        float separation = out.distance - radius;
        if (iter == 0 && separation < kTouch) {
            r.kind = CastResult::Overlap;
            r.point = nearestPoint(in.proxyA, in.transformA, radiusA, start);
            r.normal = -dir;
            if (dir.LengthSquared() == 0) {
                b2Vec2 away = start - r.point;
                if (away.Normalize() > 0) r.normal = away;
            }
            return r;
        }
        bool close = separation <= tolerance;
        b2Vec2 n(0, 0);
        if (out.distance > 0) n = (1.0f / out.distance) * (out.pointB - out.pointA);
        float approach = -b2Dot(n, dir);
        float advance = 0;
        if (!close) {
            if (approach <= 1e-7f) return r;  // moving away or alongside: never meets
            advance = separation / approach;
            if (t + advance > maxDistance) return r;
            // No progress left within float precision: this is the contact.
            close = advance <= 1e-7f * (1.0f + t);
        }
        if (close || iter == 31) {
            if (!close && separation > 10.0f * tolerance) return r;
            r.kind = CastResult::Hit;
            r.distance = t;
            r.normal = out.distance > 0 ? n : -dir;
            r.point = out.pointA + radiusA * r.normal;
            return r;
        }
        t += advance;
    }
    return r;
}

bool nearer(const RawHit& a, const RawHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.serial < b.serial;
}

// Sorted by distance (creation order on ties), one hit per collider: its nearest.
void finish(std::vector<RawHit>& hits) {
    if (hits.size() < 2) return;
    std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
        return a.serial != b.serial ? a.serial < b.serial : a.distance < b.distance;
    });
    hits.erase(std::unique(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) { return a.serial == b.serial; }),
               hits.end());
    std::sort(hits.begin(), hits.end(), nearer);
}

void finish(std::vector<Collider*>& found, bool all) {
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->creationOrder() < b->creationOrder(); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    if (!all && found.size() > 1) found.resize(1);
}

// One ray against one broad-phase entry whose collider passed the filters; false for a miss.
// `input` is the whole ray (p1 = origin, p2 = origin + length * dir).
bool rayAgainst(const b2Fixture* f, int child, const b2AABB& box, const b2RayCastInput& input, b2Vec2 origin,
                b2Vec2 dir, float length, RawHit& h) {
    const b2Shape& shape = *f->GetShape();
    if (rounded(shape)) {
        // Box2D's ray test ignores rounding: sweep a point instead.
        b2DistanceProxy point;
        b2Vec2 zero(0, 0);
        point.Set(&zero, 1, 0.0f);
        CastResult r = castAgainst(*f, child, point, 0.0f, origin, dir, input.maxFraction * length);
        if (r.kind == CastResult::Miss) return false;
        h.distance = r.kind == CastResult::Hit ? r.distance : 0.0f;
        h.point = r.kind == CastResult::Hit ? r.point : origin;
        h.normal = r.kind == CastResult::Hit ? r.normal : -dir;
        return true;
    }
    const b2Transform& xf = f->GetBody()->GetTransform();
    if (contains(box, origin) && shape.TestPoint(xf, origin)) {
        // Starting inside: Box2D reports nothing, the game wants the collider at 0.
        h.distance = 0;
        h.point = origin;
        h.normal = -dir;
        return true;
    }
    b2RayCastOutput o;
    if (!shape.RayCast(&o, input, xf, child)) return false;
    h.distance = o.fraction * length;
    h.point = input.p1 + o.fraction * (input.p2 - input.p1);
    h.normal = o.normal;
    return true;
}

struct RayQuery {
    LayerMask mask;
    bool triggers;
    bool all;
    b2Vec2 origin;
    b2Vec2 dir;
    float length;
    std::vector<RawHit>* out;
    bool found = false;
    RawHit best;

    float operator()(const b2RayCastInput& input, void* entry, const b2AABB& box) {
        const auto* f = static_cast<const b2Fixture*>(entry);
        Collider* c = accept(f, mask, triggers);
        if (!c) return -1.0f;
        RawHit h;
        if (!rayAgainst(f, 0, box, input, origin, dir, length, h)) return -1.0f;
        h.collider = c;
        h.serial = c->creationOrder();
        if (all) {
            out->push_back(h);
            return input.maxFraction;
        }
        if (!found || nearer(h, best)) {
            best = h;
            found = true;
        }
        // Clip the ray at the best hit (just past the start when it is 0, to keep looking for
        // older colliders that also hold the start).
        return std::max(best.distance / length, 1e-30f);
    }
};

bool pointInside(const b2Fixture& f, const b2AABB& box, b2Vec2 p) {
    const b2Shape& s = *f.GetShape();
    if (!contains(box, p)) return false;
    if (!rounded(s)) return s.TestPoint(f.GetBody()->GetTransform(), p);
    b2DistanceProxy core;
    core.Set(&s, 0);
    b2DistanceOutput out = distanceToPoint(core, f.GetBody()->GetTransform(), p);
    return out.distance <= queryRadius(s) + kTouch;
}

}  // namespace

bool fixturesOverlap(const b2Fixture& a, int childA, const b2Fixture& b, int childB) {
    b2DistanceInput in;
    in.proxyA.Set(a.GetShape(), childA);
    in.proxyB.Set(b.GetShape(), childB);
    in.transformA = a.GetBody()->GetTransform();
    in.transformB = b.GetBody()->GetTransform();
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance - (queryRadius(*a.GetShape()) + queryRadius(*b.GetShape())) < kTouch;
}

const std::vector<Collider*>& WorldQueries::overlapPoint(b2Vec2 point, Filter filter, bool all) {
    overlapPointInto(point, filter, all, overlapHits_);
    return overlapHits_;
}

void WorldQueries::overlapPointInto(b2Vec2 point, Filter filter, bool all, std::vector<Collider*>& out) const {
    out.clear();
    if (!point.IsValid()) return;
    b2AABB box;
    box.lowerBound = point;
    box.upperBound = point;
    trees_.query(filter.mask, box, [&](void* entry, const b2AABB& fat) {
        const auto* f = static_cast<const b2Fixture*>(entry);
        Collider* c = accept(f, filter.mask, filter.triggers);
        if (c && pointInside(*f, fat, point)) out.push_back(c);
        return true;
    });
    finish(out, all);
}

const std::vector<RawHit>& WorldQueries::raycast(b2Vec2 origin, b2Vec2 dir, float distance, Filter filter, bool all) {
    const LayerMask mask = filter.mask;
    const bool triggers = filter.triggers;
    std::vector<RawHit>& out = rawHits_;
    out.clear();
    if (!origin.IsValid()) return out;
    float length = dir.LengthSquared() > 0 ? reachFrom(origin, distance) : 0.0f;
    if (!(length > 0)) {
        // Nowhere to go: only what holds the start.
        overlapPointInto(origin, filter, true, startHits_);
        for (Collider* c : startHits_) {
            RawHit h;
            h.point = origin;
            h.normal = -dir;
            h.collider = c;
            h.serial = c->creationOrder();
            out.push_back(h);
            if (!all) break;
        }
        return out;
    }
    RayQuery q{mask, triggers, all, origin, dir, length, &out};
    b2RayCastInput input;
    input.p1 = origin;
    input.p2 = origin + length * dir;
    input.maxFraction = 1.0f;
    trees_.rayCast(mask, input, q);
    if (!all) {
        if (q.found) out.push_back(q.best);
        return out;
    }
    finish(out);
    return out;
}

void WorldQueries::gatherCandidates(b2Vec2 lower, b2Vec2 upper, LayerMask mask, RayCandidates& out) const {
    out.entries_.clear();
    out.lower_ = {lower.x, lower.y};
    out.upper_ = {upper.x, upper.y};
    out.mask_ = mask;
    out.epoch_ = trees_.epoch(mask);
    // NaN corners gather nothing, and every ray then goes to the whole world.
    out.gathered_ = lower.x <= upper.x && lower.y <= upper.y;
    if (!out.gathered_) return;
    b2AABB box;
    box.lowerBound = lower;
    box.upperBound = upper;
    // Triggers and dead colliders are left to each ray, whose own settings decide.
    trees_.query(mask, box, [&](void* entry, const b2AABB& fat) {
        out.entries_.push_back({entry, fat.lowerBound.x, fat.lowerBound.y, fat.upperBound.x, fat.upperBound.y});
        return true;
    });
}

bool WorldQueries::stillHold(const RayCandidates& c, b2Vec2 lower, b2Vec2 upper, LayerMask mask) const {
    return c.gathered_ && (mask & ~c.mask_) == 0 && c.epoch_ == trees_.epoch(c.mask_) && lower.x >= c.lower_.x &&
           lower.y >= c.lower_.y && upper.x <= c.upper_.x && upper.y <= c.upper_.y;
}

const std::vector<RawHit>* WorldQueries::raycastAmong(const RayCandidates& candidates, b2Vec2 origin, b2Vec2 dir,
                                                      float distance, Filter filter) {
    const LayerMask mask = filter.mask;
    const bool triggers = filter.triggers;
    if (!candidates.gathered_ || candidates.epoch_ != trees_.epoch(candidates.mask_)) return nullptr;
    if ((mask & ~candidates.mask_) != 0) return nullptr;
    if (!origin.IsValid()) return nullptr;
    float length = dir.LengthSquared() > 0 ? reachFrom(origin, distance) : 0.0f;
    if (!(length > 0)) return nullptr;  // rays going nowhere are rare: the full query handles them
    b2RayCastInput input;
    input.p1 = origin;
    input.p2 = origin + length * dir;
    input.maxFraction = 1.0f;
    const b2Vec2 lo = b2Min(input.p1, input.p2), hi = b2Max(input.p1, input.p2);
    const Vec2 areaLo = candidates.lower_, areaHi = candidates.upper_;
    // Every collider the ray can meet has its broad-phase box across the ray, so inside the
    // gathered area it is among the candidates.
    if (!(lo.x >= areaLo.x && lo.y >= areaLo.y && hi.x <= areaHi.x && hi.y <= areaHi.y)) return nullptr;
    std::vector<RawHit>& out = rawHits_;
    out.clear();
    for (const RayCandidate& e : candidates.entries_) {
        // The broad phase's own first test: the ray's box against the entry's.
        if (e.lowerX > hi.x || e.upperX < lo.x || e.lowerY > hi.y || e.upperY < lo.y) continue;
        const auto* f = static_cast<const b2Fixture*>(e.fixture);
        Collider* c = accept(f, mask, triggers);
        if (!c) continue;
        RawHit h;
        b2AABB box;
        box.lowerBound = {e.lowerX, e.lowerY};
        box.upperBound = {e.upperX, e.upperY};
        if (!rayAgainst(f, 0, box, input, origin, dir, length, h)) continue;
        h.collider = c;
        h.serial = c->creationOrder();
        out.push_back(h);
    }
    finish(out);
    return &out;
}

const std::vector<RawHit>& WorldQueries::shapeCast(const b2Vec2* vertices, int count, float radius, b2Vec2 center,
                                                   b2Vec2 dir, float distance, Filter filter, bool all) {
    const LayerMask mask = filter.mask;
    const bool triggers = filter.triggers;
    std::vector<RawHit>& out = rawHits_;
    out.clear();
    if (!center.IsValid() || !std::isfinite(radius)) return out;
    for (int i = 0; i < count; ++i)
        if (!vertices[i].IsValid()) return out;
    b2DistanceProxy moving;
    moving.Set(vertices, count, radius);
    b2AABB box;
    box.lowerBound = box.upperBound = center + vertices[0];
    for (int i = 1; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, center + vertices[i]);
        box.upperBound = b2Max(box.upperBound, center + vertices[i]);
    }
    box.lowerBound -= b2Vec2(radius, radius);
    box.upperBound += b2Vec2(radius, radius);
    float extent = (box.upperBound - box.lowerBound).Length();
    float length = dir.LengthSquared() > 0 ? reachFrom(center, distance) : 0.0f;
    if (length > 0 && length < distance) length += extent;  // the shape reaches past its centre
    if (length > 0) {
        b2Vec2 shift = length * dir;
        b2AABB end;
        end.lowerBound = box.lowerBound + shift;
        end.upperBound = box.upperBound + shift;
        box.Combine(end);
    }
    bool found = false;
    RawHit best;
    trees_.query(mask, box, [&](void* entry, const b2AABB&) {
        const auto* f = static_cast<const b2Fixture*>(entry);
        Collider* c = accept(f, mask, triggers);
        if (!c) return true;
        CastResult r = castAgainst(*f, 0, moving, radius, center, dir, length);
        if (r.kind == CastResult::Miss) return true;
        RawHit h;
        h.distance = r.kind == CastResult::Hit ? r.distance : 0.0f;
        h.point = r.point;
        h.normal = r.normal;
        h.collider = c;
        h.serial = c->creationOrder();
        if (all) out.push_back(h);
        else if (!found || nearer(h, best)) {
            best = h;
            found = true;
        }
        return true;
    });
    if (!all) {
        if (found) out.push_back(best);
        return out;
    }
    finish(out);
    return out;
}

const std::vector<Collider*>& WorldQueries::overlapShape(const b2Vec2* vertices, int count, float radius, Filter filter,
                                                         bool all) {
    const LayerMask mask = filter.mask;
    const bool triggers = filter.triggers;
    std::vector<Collider*>& out = overlapHits_;
    out.clear();
    if (!std::isfinite(radius)) return out;
    for (int i = 0; i < count; ++i)
        if (!vertices[i].IsValid()) return out;
    b2DistanceProxy shape;
    shape.Set(vertices, count, radius);
    b2AABB box;
    box.lowerBound = box.upperBound = vertices[0];
    for (int i = 1; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, vertices[i]);
        box.upperBound = b2Max(box.upperBound, vertices[i]);
    }
    box.lowerBound -= b2Vec2(radius, radius);
    box.upperBound += b2Vec2(radius, radius);
    b2Transform identity;
    identity.SetIdentity();
    trees_.query(mask, box, [&](void* entry, const b2AABB&) {
        const auto& f = *static_cast<const b2Fixture*>(entry);
        Collider* c = accept(&f, mask, triggers);
        if (!c) return true;
        b2DistanceInput in;
        in.proxyA.Set(f.GetShape(), 0);
        in.proxyB = shape;
        in.transformA = f.GetBody()->GetTransform();
        in.transformB = identity;
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput o;
        b2Distance(&o, &cache, &in);
        if (o.distance - (queryRadius(*f.GetShape()) + radius) < kTouch) out.push_back(c);
        return true;
    });
    finish(out, all);
    return out;
}

float WorldQueries::reachFrom(b2Vec2 origin, float distance) const {
    if (!(distance > 0)) return 0;
    // Box2D wants a finite segment; beyond the farthest shape there is nothing to hit.
    constexpr float kPlainDistance = 1e4f;
    if (distance <= kPlainDistance) return distance;
    b2AABB extent;
    if (!trees_.extent(extent)) return std::min(distance, 1.0f);
    float dx = std::max(std::fabs(origin.x - extent.lowerBound.x), std::fabs(origin.x - extent.upperBound.x));
    float dy = std::max(std::fabs(origin.y - extent.lowerBound.y), std::fabs(origin.y - extent.upperBound.y));
    return std::min(distance, std::sqrt(dx * dx + dy * dy) + 1.0f);
}

}  // namespace rt::detail
