/*
 * Lets game code query and steer the Box2D world without touching Box2D types. A query syncs the
 * world first when autoSyncTransforms is set, converts vectors and direction, settles the trigger
 * choice through triggersFor, and hands the search to the world's query object; raw hits are then
 * turned into RaycastHit values. That query object answers from buffers it reuses, so results are
 * copied out before another query runs. Stepping, syncing and the registering of colliders and
 * bodies are passed straight on to PhysicsWorld, which this system owns.
 */
#include "runtime/physics/physics.hpp"

#include <cmath>

#include "runtime/assets/assets.hpp"
#include "runtime/math/mathf.hpp"
#include "runtime/physics/physics_world.hpp"

namespace rt {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 toVec(b2Vec2 v) { return {v.x, v.y}; }

// Queries take any direction; a zero one means "stay at the start".
b2Vec2 unit(Vec2 d) {
    // The result has length 1 or 0, because the casts multiply it by a distance to find the end
    // point: (3, 4) becomes (0.6, 0.8).
    b2Vec2 v = toB2(d);
    // Most rays go along an axis, already of unit length.
    if ((v.x == 0 && (v.y == 1 || v.y == -1)) || (v.y == 0 && (v.x == 1 || v.x == -1))) return v;
    // The finite check comes first so that NaN or infinity never reaches Normalize, which returns
    // the old length. Such input, like a vector too short to normalise, becomes the zero
    // direction, and the query then reports only what holds or overlaps the start.
    if (!(std::isfinite(v.x) && std::isfinite(v.y)) || v.Normalize() < 1e-12f) return {0, 0};
    return v;
}

RaycastHit toHit(const detail::RawHit& h, float requested) {
    RaycastHit r;
    r.point = toVec(h.point);
    r.normal = toVec(h.normal);
    r.distance = h.distance;
    // Measured against the distance the caller asked for, not the shortened one the search may
    // use: a hit at 2.5 of 10 gives 0.25. An unlimited or zero distance has no meaningful share
    // and gives 0, which also avoids dividing by zero.
    r.fraction = (std::isfinite(requested) && requested > 0) ? h.distance / requested : 0.0f;
    r.collider = h.collider;
    return r;
}

std::vector<RaycastHit> toHits(const std::vector<detail::RawHit>& raw, float requested) {
    std::vector<RaycastHit> out;
    out.reserve(raw.size());
    for (const auto& h : raw) out.push_back(toHit(h, requested));
    return out;
}

struct Box {
    b2Vec2 v[4];
};

// Corners are relative to the box's centre, so a cast can pass the centre separately while an
// overlap must add it. Negative sizes count as positive. Size (2, 1) turned by 90 degrees has half
// extents 1 and 0.5, and its first corner (-1, -0.5) lands at about (0.5, -1).
Box boxCorners(Vec2 size, float angleDeg) {
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    b2Rot q(angleDeg * kDeg2Rad);
    Box b{{b2Mul(q, b2Vec2(-hx, -hy)), b2Mul(q, b2Vec2(hx, -hy)), b2Mul(q, b2Vec2(hx, hy)), b2Mul(q, b2Vec2(-hx, hy))}};
    return b;
}

}  // namespace

GameObject* RaycastHit::gameObject() const { return collider ? &collider->gameObject() : nullptr; }

Physics& Physics::install(Engine& engine) {
    if (Physics* p = engine.system<Physics>()) return *p;
    auto owned = std::make_unique<Physics>(engine);
    // The reference stays good after the move below, since moving the unique_ptr hands over
    // ownership without moving the object. Existing components are adopted only once the engine
    // holds the system.
    Physics& p = *owned;
    engine.addSystem(std::move(owned));
    p.world_->adoptExisting();
    return p;
}

// The world receives *this while world_ is still unset, so its constructor must not call back into
// methods that use world_.
Physics::Physics(Engine& engine) : engine_(engine), world_(std::make_unique<detail::PhysicsWorld>(engine, *this)) {}

// Defined here because the header only forward-declares PhysicsWorld, and unique_ptr needs the
// complete type to delete it.
Physics::~Physics() = default;

Vec2 Physics::gravity() const { return toVec(world_->world().GetGravity()); }
void Physics::setGravity(Vec2 g) { world_->world().SetGravity(toB2(g)); }

LayerMask Physics::layerMask(const std::vector<std::string>& layerNames) const {
    std::vector<std::string> unknown;
    LayerMask mask = engine_.assets().settings().layerMask(layerNames, &unknown);
    for (const auto& n : unknown) engine_.log().error("layer mask: unknown layer name \"" + n + "\" (see settings.json)");
    return mask;
}

LayerMask Physics::defaultRaycastLayers() const {
    const std::optional<int> ignored = engine_.assets().settings().layer(kIgnoreRaysLayer);
    // Clears the one bit of the ignored layer: index 2 removes the bit of value 4. Masking with 31
    // keeps the shift within the mask's width and matches how LayerTrees wraps layer numbers.
    return ignored ? kAllLayers & ~(LayerMask{1} << (*ignored & 31)) : kAllLayers;
}

b2World& Physics::box2dWorld() { return world_->world(); }

void Physics::syncTransforms() { world_->sync(); }

void Physics::syncTransform(GameObject& object) { world_->syncObject(object); }

void Physics::physicsStep(Engine& engine) {
    float dt = engine.time().deltaTime();
    // Written as a negated comparison so that a NaN frame time is skipped along with zero and
    // negative ones.
    if (!(dt > 0)) return;
    world_->step(dt, velocityIterations, positionIterations);
}

void Physics::componentDestroyed(Component& component) {
    // Components of other kinds match neither cast and are ignored.
    if (auto* c = dynamic_cast<Collider*>(&component)) world_->removeCollider(*c);
    else if (auto* b = dynamic_cast<Body*>(&component)) world_->removeBody(*b);
}

void Physics::addCollider(Collider& collider) { world_->addCollider(collider); }
void Physics::removeCollider(Collider& collider) { world_->removeCollider(collider); }
void Physics::forgetCollider(Collider& collider) { world_->removeCollider(collider, false); }
void Physics::addBody(Body& body) { world_->addBody(body); }
void Physics::removeBody(Body& body) { world_->removeBody(body); }

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> Physics::raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    // `raw` refers to the query object's own buffer, which the next cast overwrites, so the hit is
    // converted before returning.
    const auto& raw = world_->queries().raycast(toB2(origin), unit(direction), distance, {filter.mask, triggersFor(filter)}, false);
    if (raw.empty()) return std::nullopt;
    return toHit(raw.front(), distance);
}

std::vector<RaycastHit> Physics::raycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter filter) {
    std::vector<RaycastHit> out;
    raycastAll(out, origin, direction, distance, filter);
    return out;
}

std::size_t Physics::raycastAll(std::vector<RaycastHit>& out, Vec2 origin, Vec2 direction, float distance,
                                QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    out.clear();
    const auto& raw = world_->queries().raycast(toB2(origin), unit(direction), distance, {filter.mask, triggersFor(filter)}, true);
    for (const auto& h : raw) out.push_back(toHit(h, distance));
    return out.size();
}

void Physics::gatherCandidates(Vec2 lower, Vec2 upper, LayerMask mask, RayCandidates& out) {
    // Syncing must come before gathering: entries moved by a later sync would renew their layer's
    // epoch and make the fresh list stale at once.
    if (autoSyncTransforms) syncTransforms();
    world_->queries().gatherCandidates(toB2(lower), toB2(upper), mask, out);
}

void Physics::keepCandidates(Vec2 lower, Vec2 upper, LayerMask mask, float margin, RayCandidates& candidates) {
    if (autoSyncTransforms) syncTransforms();
    // The test uses the plain area, while gathering below uses the grown one; that difference is
    // what lets a list last. With margin 1, an area from 0 to 4 is gathered from -1 to 5, so a
    // move to 0.8 to 4.8 still fits.
    if (world_->queries().stillHold(candidates, toB2(lower), toB2(upper), mask)) return;
    const Vec2 grow{margin, margin};
    world_->queries().gatherCandidates(toB2(lower - grow), toB2(upper + grow), mask, candidates);
}

std::size_t Physics::raycastAmong(const RayCandidates& candidates, std::vector<RaycastHit>& out, Vec2 origin,
                                  Vec2 direction, float distance, QueryFilter filter) {
    // With autoSyncTransforms every query syncs first, which makes any candidates stale.
    if (autoSyncTransforms) return raycastAll(out, origin, direction, distance, filter);
    const auto* raw =
        world_->queries().raycastAmong(candidates, toB2(origin), unit(direction), distance, {filter.mask, triggersFor(filter)});
    // Null means the candidates could not answer, so the whole world is asked. An empty list is a
    // real answer, no hits, and must not fall back.
    if (!raw) return raycastAll(out, origin, direction, distance, filter);
    out.clear();
    for (const auto& h : *raw) out.push_back(toHit(h, distance));
    return out.size();
}

std::optional<RaycastHit> Physics::linecast(Vec2 from, Vec2 to, QueryFilter filter) {
    // The length doubles as the requested distance, so a hit's fraction is its share of the way
    // from `from` to `to`. If both points coincide, the ray goes nowhere and reports a collider
    // holding that point.
    return raycast(from, to - from, (to - from).length(), filter);
}

std::size_t Physics::linecastFan(std::vector<std::optional<RaycastHit>>& out, Vec2 from, Vec2 farTop, Vec2 farBottom,
                                 int intervals, QueryFilter filter) {
    out.clear();
    if (intervals < 0) return 0;
    std::size_t hits = 0;
    const int lines = intervals == 0 ? 1 : intervals + 1;
    out.reserve(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i) {
        // The zero case avoids 0 / 0. With 4 intervals, five lines get t = 0, 0.25, 0.5, 0.75 and
        // 1, so both ends of the fan are included.
        const float t = intervals == 0 ? 0.0f : static_cast<float>(i) / static_cast<float>(intervals);
        out.push_back(linecast(from, farTop + (farBottom - farTop) * t, filter));
        if (out.back()) ++hits;
    }
    return hits;
}

std::size_t Physics::linecastAll(std::vector<RaycastHit>& out, Vec2 from, Vec2 to, QueryFilter filter) {
    const float length = (to - from).length();
    // Unlike linecast, a segment without length finds nothing here, even inside a collider. The
    // negated test catches a NaN length too.
    if (!(length > 0)) {
        out.clear();
        return 0;
    }
    return raycastAll(out, from, to - from, length, filter);
}

std::optional<RaycastHit> Physics::boxCast(Vec2 center, Vec2 size, float angleDeg, Vec2 direction, float distance,
                                           QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    Box b = boxCorners(size, angleDeg);
    const auto& raw =
        world_->queries().shapeCast(b.v, 4, 0.0f, toB2(center), unit(direction), distance, {filter.mask, triggersFor(filter)}, false);
    if (raw.empty()) return std::nullopt;
    return toHit(raw.front(), distance);
}

std::vector<RaycastHit> Physics::boxCastAll(Vec2 center, Vec2 size, float angleDeg, Vec2 direction, float distance,
                                            QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    Box b = boxCorners(size, angleDeg);
    return toHits(
        world_->queries().shapeCast(b.v, 4, 0.0f, toB2(center), unit(direction), distance, {filter.mask, triggersFor(filter)}, true),
        distance);
}

std::optional<RaycastHit> Physics::circleCast(Vec2 center, float radius, Vec2 direction, float distance,
                                              QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    // A circle is cast as a single point at its own centre, thickened by the radius; a negative
    // radius counts as positive.
    b2Vec2 zero(0, 0);
    const auto& raw = world_->queries().shapeCast(&zero, 1, std::fabs(radius), toB2(center), unit(direction), distance,
                                        {filter.mask, triggersFor(filter)}, false);
    if (raw.empty()) return std::nullopt;
    return toHit(raw.front(), distance);
}

std::vector<RaycastHit> Physics::circleCastAll(Vec2 center, float radius, Vec2 direction, float distance,
                                               QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    b2Vec2 zero(0, 0);
    return toHits(world_->queries().shapeCast(&zero, 1, std::fabs(radius), toB2(center), unit(direction), distance,
                                    {filter.mask, triggersFor(filter)}, true),
                  distance);
}

Collider* Physics::overlapPoint(Vec2 point, QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    const auto& found = world_->queries().overlapPoint(toB2(point), {filter.mask, triggersFor(filter)}, false);
    // With `all` false the search keeps just the oldest match, so the list has one entry or none.
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::overlapPointAll(Vec2 point, QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    // Returning by value copies the shared buffer, so the caller's list survives later queries.
    return world_->queries().overlapPoint(toB2(point), {filter.mask, triggersFor(filter)}, true);
}

Collider* Physics::overlapBox(Vec2 center, Vec2 size, float angleDeg, QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    Box b = boxCorners(size, angleDeg);
    // overlapShape takes no separate centre, so the corners are moved to world space first.
    for (auto& v : b.v) v += toB2(center);
    const auto& found = world_->queries().overlapShape(b.v, 4, 0.0f, {filter.mask, triggersFor(filter)}, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::overlapBoxAll(Vec2 center, Vec2 size, float angleDeg, QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    Box b = boxCorners(size, angleDeg);
    for (auto& v : b.v) v += toB2(center);
    return world_->queries().overlapShape(b.v, 4, 0.0f, {filter.mask, triggersFor(filter)}, true);
}

Collider* Physics::overlapCircle(Vec2 center, float radius, QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    // Here the single point is the circle's world position, not zero as in circleCast, since
    // overlapShape expects world coordinates.
    b2Vec2 c = toB2(center);
    const auto& found = world_->queries().overlapShape(&c, 1, std::fabs(radius), {filter.mask, triggersFor(filter)}, false);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider*> Physics::overlapCircleAll(Vec2 center, float radius, QueryFilter filter) {
    if (autoSyncTransforms) syncTransforms();
    b2Vec2 c = toB2(center);
    return world_->queries().overlapShape(&c, 1, std::fabs(radius), {filter.mask, triggersFor(filter)}, true);
}

}  // namespace rt
